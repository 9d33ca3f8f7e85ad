using System;
using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngineInternal;
using Object = NorvoEngine.Object;
using MeshInstance = NorvoEngine.MeshSubsetCombineUtility.MeshInstance;
using SubMeshInstance = NorvoEngine.MeshSubsetCombineUtility.SubMeshInstance;

namespace NorvoTests
{
    // Game objects with a mesh filter and renderer as the test describes them; meshes and materials are
    // plain engine objects standing in for the real ones.
    class FakeBatchingScene : IStaticBatchingScene
    {
        public class Entry
        {
            public Object mesh;
            public bool canAccess = true, hasRenderer = true, enabled = true, isStatic = true;
            public int staticBatchIndex;
            public Object[] materials = new Object[0];
            public int lightmapIndex = -1;
            public readonly List<string> changes = new List<string>();
        }

        public readonly Dictionary<GameObject, Entry> entries = new Dictionary<GameObject, Entry>();
        public readonly Dictionary<Object, int[]> meshes = new Dictionary<Object, int[]>(); // vertices, sub-meshes
        public readonly List<MeshInstance[]> combinedVertices = new List<MeshInstance[]>();
        public readonly List<string> names = new List<string>();
        public readonly List<SubMeshInstance[]> combinedIndices = new List<SubMeshInstance[]>();
        public readonly List<Object> made = new List<Object>();

        Entry Of(GameObject go) { return entries[go]; }

        public bool IsStaticForBatching(GameObject go) { Entry e; return entries.TryGetValue(go, out e) && e.isStatic; }
        public Object GetSharedMesh(GameObject go) { Entry e; return entries.TryGetValue(go, out e) ? e.mesh : null; }
        public void SetSharedMesh(GameObject go, Object mesh) { Of(go).changes.Add("mesh " + mesh.name); }
        public bool CanAccess(Object mesh) { return EntryOfMesh(mesh).canAccess; }
        public int VertexCount(Object mesh) { return meshes[mesh][0]; }
        public int SubMeshCount(Object mesh) { return meshes[mesh][1]; }
        public bool HasRenderer(GameObject go) { return Of(go).hasRenderer; }
        public bool GetRendererEnabled(GameObject go) { return Of(go).enabled; }
        public void SetRendererEnabled(GameObject go, bool enabled) { Of(go).changes.Add(enabled ? "enable" : "disable"); }
        public int StaticBatchIndex(GameObject go) { return Of(go).staticBatchIndex; }
        public Object GetSharedMaterial(GameObject go) { return Of(go).materials.Length > 0 ? Of(go).materials[0] : null; }
        public Object[] GetSharedMaterials(GameObject go) { return Of(go).materials; }
        public void SetSharedMaterials(GameObject go, Object[] materials) { Of(go).materials = materials; }
        public int LightmapIndex(GameObject go) { return Of(go).lightmapIndex; }
        public Vector4 LightmapTilingOffset(GameObject go) { return new Vector4(Of(go).lightmapIndex, 0, 0, 0); }
        public void SetSubsetIndex(GameObject go, int subMesh, int subset) { Of(go).changes.Add("subset " + subMesh + "->" + subset); }
        public void SetStaticBatchRootTransform(GameObject go, Transform root) { Of(go).changes.Add("root " + (root == null ? "none" : root.name)); }

        public Object CombineVertices(MeshInstance[] instances, string meshName)
        {
            combinedVertices.Add(instances);
            names.Add(meshName);
            var combined = new GameObject(meshName);
            made.Add(combined);
            return combined;
        }

        public void CombineIndices(SubMeshInstance[] submeshes, Object combinedMesh) { combinedIndices.Add(submeshes); }

        Entry EntryOfMesh(Object mesh)
        {
            foreach (Entry e in entries.Values)
                if (e.mesh == mesh)
                    return e;
            throw new KeyNotFoundException();
        }
    }

    [TestFixture]
    public class StaticBatchingTests : SceneFixture
    {
        static readonly Type Utility = typeof(GameObject).Assembly.GetType("NorvoEngine.InternalStaticBatchingUtility");
        static readonly FieldInfo SceneField = Utility.GetField("scene", BindingFlags.Static | BindingFlags.NonPublic);
        FakeBatchingScene scene;
        object engineScene;

        [SetUp]
        public void UseFakeScene()
        {
            scene = new FakeBatchingScene();
            engineScene = SceneField.GetValue(null);
            SceneField.SetValue(null, scene);
        }

        [TearDown]
        public void RemoveFakeScene()
        {
            SceneField.SetValue(null, engineScene);
            foreach (Object o in scene.made)
                Object.DestroyImmediate(o);
        }

        GameObject Add(string name, int vertices, int subMeshes = 1, params Object[] materials)
        {
            GameObject go = Make(name);
            GameObject mesh = Make(name + " mesh");
            scene.meshes[mesh] = new[] { vertices, subMeshes };
            var entry = new FakeBatchingScene.Entry { mesh = mesh };
            entry.materials = materials.Length > 0 ? materials : new Object[] { null };
            scene.entries[go] = entry;
            return go;
        }

        void Combine(GameObject[] gos, GameObject root)
        {
            Utility.GetMethod("Combine", new[] { typeof(GameObject[]), typeof(GameObject) }).Invoke(null, new object[] { gos, root });
        }

        int[] MeshCounts()
        {
            return scene.combinedVertices.ConvertAll(batch => batch.Length).ToArray();
        }

        [Test]
        public void BatchesSplitBeforeTheyPassTheVertexLimitAndLoneMeshesStayAsTheyAre()
        {
            GameObject[] three = { Add("A", 30000), Add("B", 30000), Add("C", 30000) };
            Combine(three, null);
            CollectionAssert.AreEqual(new[] { 2 }, MeshCounts());
            Assert.AreEqual("Combined Mesh (root: scene)", scene.names[0]);
            int touched = 0;
            foreach (GameObject go in three)
                touched += scene.entries[go].changes.Count > 0 ? 1 : 0;
            Assert.AreEqual(2, touched);

            scene.combinedVertices.Clear();
            Combine(new[] { Add("Full", 64000), Add("One", 1) }, null);
            Assert.IsEmpty(MeshCounts());
        }

        [Test]
        public void BatchNamesCountFromTheSecondBatch()
        {
            GameObject root = Make("Root");
            var gos = new List<GameObject>();
            for (int i = 0; i < 6; i++)
                gos.Add(Add("Part" + i, 30000));
            Combine(gos.ToArray(), root);
            CollectionAssert.AreEqual(new[] { "Combined Mesh (root: Root)", "Combined Mesh (root: Root) 2", "Combined Mesh (root: Root) 3" },
                                      scene.names);
        }

        [Test]
        public void ObjectsAreOrderedByMaterialThenLightmap()
        {
            GameObject low = Make("low material"), high = Make("high material");
            if (low.GetInstanceID() > high.GetInstanceID())
            {
                GameObject swap = low;
                low = high;
                high = swap;
            }
            GameObject first = Add("high/1", 10, 1, high), second = Add("high/-1", 10, 1, high), third = Add("low/0", 10, 1, low);
            scene.entries[first].lightmapIndex = 1;
            scene.entries[second].lightmapIndex = -1;
            scene.entries[third].lightmapIndex = 0;
            Combine(new[] { first, second, third }, null);
            float[] order = Array.ConvertAll(scene.combinedVertices[0], m => m.lightmapTilingOffset.x);
            CollectionAssert.AreEqual(new[] { 0.0f, -1.0f, 1.0f }, order);
        }

        [Test]
        public void EachObjectGetsItsSubsetsOfTheCombinedMesh()
        {
            GameObject root = Make("Root");
            root.transform.position = new Vector3(1, 0, 0);
            GameObject a = Add("A", 100, 2, null, null), b = Add("B", 50);
            scene.entries[a].lightmapIndex = 0;
            scene.entries[b].lightmapIndex = 1;
            a.transform.position = new Vector3(3, 0, 0);
            Combine(new[] { b, a }, root);

            SubMeshInstance[] subMeshes = scene.combinedIndices[0];
            CollectionAssert.AreEqual(new[] { 0, 0, 100 }, Array.ConvertAll(subMeshes, s => s.vertexOffset));
            CollectionAssert.AreEqual(new[] { 0, 1, 0 }, Array.ConvertAll(subMeshes, s => s.subMeshIndex));
            CollectionAssert.AreEqual(new[] { a.GetInstanceID(), a.GetInstanceID(), b.GetInstanceID() },
                                      Array.ConvertAll(subMeshes, s => s.gameObjectInstanceID));
            MeshInstance aMesh = scene.combinedVertices[0][0];
            Assert.AreEqual(scene.entries[a].mesh.GetInstanceID(), aMesh.meshInstanceID);
            Assert.AreEqual(new Vector4(2, 0, 0, 1), aMesh.transform.GetColumn(3));

            string combined = "mesh Combined Mesh (root: Root)";
            CollectionAssert.AreEqual(new[] { combined, "subset 0->0", "root Root", "disable", "enable",
                                              combined, "subset 1->1", "root Root", "disable", "enable" },
                                      scene.entries[a].changes);
            CollectionAssert.AreEqual(new[] { combined, "subset 0->2", "root Root", "disable", "enable" }, scene.entries[b].changes);
        }

        [Test]
        public void SurplusMaterialsAreDroppedWithAWarningAndMissingOnesDropSubMeshes()
        {
            Object m1 = Make("m1"), m2 = Make("m2"), m3 = Make("m3");
            GameObject many = Add("Many", 10, 2, m1, m2, m3), few = Add("Few", 10, 2, m1);
            LogCapture.Start();
            Combine(new[] { many, few }, null);
            StringAssert.Contains("2: Mesh has more materials (3) than subsets (2)", LogCapture.Stop());
            CollectionAssert.AreEqual(new[] { m1, m2 }, scene.entries[many].materials);
            SubMeshInstance[] subMeshes = scene.combinedIndices[0];
            Assert.AreEqual(3, subMeshes.Length);
            Assert.AreEqual(1, Array.FindAll(subMeshes, s => s.gameObjectInstanceID == few.GetInstanceID()).Length);
        }

        [Test]
        public void ObjectsThatCannotBeBatchedAreSkipped()
        {
            GameObject ok1 = Add("Ok1", 10), ok2 = Add("Ok2", 10);
            GameObject locked = Add("Locked", 10), bare = Add("Bare", 10), off = Add("Off", 10), done = Add("Done", 10);
            GameObject meshless = Make("Meshless");
            scene.entries[locked].canAccess = false;
            scene.entries[bare].hasRenderer = false;
            scene.entries[off].enabled = false;
            scene.entries[done].staticBatchIndex = 1;
            Combine(new[] { ok1, locked, bare, meshless, off, done, ok2, null }, null);
            CollectionAssert.AreEqual(new[] { 2 }, MeshCounts());
            foreach (GameObject go in new[] { locked, bare, off, done })
                Assert.IsEmpty(scene.entries[go].changes, go.name);
        }

        [Test]
        public void CombiningTheSceneKeepsTheObjectsBelowTheRootAndOptionallyOnlyStaticOnes()
        {
            GameObject root = Make("Root");
            GameObject inside1 = Add("In1", 10), inside2 = Add("In2", 10), inside3 = Add("In3", 10), outside = Add("Out", 10);
            foreach (GameObject go in new[] { inside1, inside2, inside3 })
                go.transform.SetParent(root.transform, false);
            scene.entries[inside3].isStatic = false;
            MethodInfo combine = Utility.GetMethod("Combine", new[] { typeof(GameObject), typeof(bool) });
            combine.Invoke(null, new object[] { root, true });
            CollectionAssert.AreEqual(new[] { 2 }, MeshCounts());
            Assert.IsEmpty(scene.entries[inside3].changes);
            Assert.IsEmpty(scene.entries[outside].changes);
        }
    }
}
