using System;
using System.Collections;
using System.Collections.Generic;
using NorvoEngineInternal;
using MeshInstance = NorvoEngine.MeshSubsetCombineUtility.MeshInstance;
using SubMeshInstance = NorvoEngine.MeshSubsetCombineUtility.SubMeshInstance;

namespace NorvoEngine
{
    // Merges the meshes of static game objects into combined meshes under a vertex limit; each object's
    // renderer then draws its subset of a combined mesh. Objects sharing a material and a lightmap are
    // put next to each other first, so their subsets sit together.
    internal class InternalStaticBatchingUtility
    {
        const int kMaxVerticesInBatch = 64000;
        const string kCombinedMeshPrefix = "Combined Mesh";

        // The scene's own filters and renderers; tests install a double.
        internal static IStaticBatchingScene scene = new EngineStaticBatchingScene();

        public static void Combine(GameObject staticBatchRoot) { Combine(staticBatchRoot, false); }

        public static void Combine(GameObject staticBatchRoot, bool combineOnlyStatic)
        {
            IStaticBatchingScene source = Scene();
            if (source == null)
                return;
            Transform root = staticBatchRoot != null ? staticBatchRoot.transform : null;
            var kept = new List<GameObject>();
            foreach (GameObject go in Object.FindObjectsOfType<GameObject>())
            {
                if (root != null && !go.transform.IsChildOf(root))
                    continue;
                if (combineOnlyStatic && !source.IsStaticForBatching(go))
                    continue;
                kept.Add(go);
            }
            Combine(kept.ToArray(), staticBatchRoot);
        }

        public static void Combine(GameObject[] gos, GameObject staticBatchRoot)
        {
            IStaticBatchingScene source = Scene();
            if (source == null)
                return;
            Transform root = staticBatchRoot != null ? staticBatchRoot.transform : null;
            Matrix4x4 rootMatrix = root != null ? root.worldToLocalMatrix : Matrix4x4.identity;
            Array.Sort(gos, new SortGO(source));

            var meshes = new List<MeshInstance>();
            var subMeshes = new List<SubMeshInstance>();
            var subMeshObjects = new List<GameObject>();
            int vertexCount = 0;
            int batchIndex = 0;
            foreach (GameObject go in gos)
            {
                Object mesh = go != null ? source.GetSharedMesh(go) : null;
                if (mesh == null || !source.CanAccess(mesh) || !source.HasRenderer(go) ||
                    !source.GetRendererEnabled(go) || source.StaticBatchIndex(go) != 0)
                    continue;

                int meshVertices = source.VertexCount(mesh);
                if (vertexCount + meshVertices > kMaxVerticesInBatch)
                {
                    MakeBatch(source, meshes, subMeshes, subMeshObjects, staticBatchRoot, root, batchIndex++);
                    meshes.Clear();
                    subMeshes.Clear();
                    subMeshObjects.Clear();
                    vertexCount = 0;
                }

                var instance = new MeshInstance();
                instance.meshInstanceID = mesh.GetInstanceID();
                instance.transform = rootMatrix * go.transform.localToWorldMatrix;
                instance.lightmapTilingOffset = source.LightmapTilingOffset(go);
                meshes.Add(instance);

                Object[] materials = source.GetSharedMaterials(go);
                int subMeshCount = source.SubMeshCount(mesh);
                if (materials.Length > subMeshCount)
                {
                    Debug.LogWarning("Mesh has more materials (" + materials.Length + ") than subsets (" + subMeshCount + ")");
                    var kept = new Object[subMeshCount];
                    Array.Copy(materials, kept, subMeshCount);
                    source.SetSharedMaterials(go, kept);
                    materials = kept;
                }
                for (int s = 0; s < Math.Min(materials.Length, subMeshCount); s++)
                {
                    var subMesh = new SubMeshInstance();
                    subMesh.meshInstanceID = instance.meshInstanceID;
                    subMesh.vertexOffset = vertexCount;
                    subMesh.gameObjectInstanceID = go.GetInstanceID();
                    subMesh.subMeshIndex = s;
                    subMesh.transform = instance.transform;
                    subMeshes.Add(subMesh);
                    subMeshObjects.Add(go);
                }
                vertexCount += meshVertices;
            }
            MakeBatch(source, meshes, subMeshes, subMeshObjects, staticBatchRoot, root, batchIndex);
        }

        static IStaticBatchingScene Scene()
        {
            if (scene == null)
                Debug.LogError("Static batching is not available: no mesh and renderer access is installed");
            return scene;
        }

        // A lone mesh stays as it is.
        static void MakeBatch(IStaticBatchingScene source, List<MeshInstance> meshes, List<SubMeshInstance> subMeshes,
                              List<GameObject> subMeshObjects, GameObject staticBatchRoot, Transform root, int batchIndex)
        {
            if (meshes.Count < 2)
                return;
            string name = kCombinedMeshPrefix + " (root: " + (staticBatchRoot != null ? staticBatchRoot.name : "scene") + ")";
            if (batchIndex > 0)
                name += " " + (batchIndex + 1);
            Object combined = source.CombineVertices(meshes.ToArray(), name);
            source.CombineIndices(subMeshes.ToArray(), combined);
            for (int i = 0; i < subMeshes.Count; i++)
            {
                GameObject go = subMeshObjects[i];
                source.SetSharedMesh(go, combined);
                source.SetSubsetIndex(go, subMeshes[i].subMeshIndex, i);
                source.SetStaticBatchRootTransform(go, root);
                // Re-enabling registers the renderer again with its new mesh and subsets.
                source.SetRendererEnabled(go, false);
                source.SetRendererEnabled(go, true);
            }
        }

        // By material, then by lightmap index, ascending.
        internal class SortGO : IComparer
        {
            readonly IStaticBatchingScene m_Scene;

            public SortGO(IStaticBatchingScene scene) { m_Scene = scene; }

            public int Compare(object a, object b)
            {
                if (a == b)
                    return 0;
                int materialA = MaterialKey(a as GameObject), materialB = MaterialKey(b as GameObject);
                if (materialA != materialB)
                    return materialA.CompareTo(materialB);
                return LightmapKey(a as GameObject).CompareTo(LightmapKey(b as GameObject));
            }

            bool HasRenderer(GameObject go) { return go != null && m_Scene.GetSharedMesh(go) != null && m_Scene.HasRenderer(go); }

            int MaterialKey(GameObject go)
            {
                if (!HasRenderer(go))
                    return 0;
                Object material = m_Scene.GetSharedMaterial(go);
                return material != null ? material.GetInstanceID() : 0;
            }

            int LightmapKey(GameObject go) { return HasRenderer(go) ? m_Scene.LightmapIndex(go) : -1; }
        }
    }
}
