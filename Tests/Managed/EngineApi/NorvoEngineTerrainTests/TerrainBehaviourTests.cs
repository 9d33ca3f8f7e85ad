using System;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class TerrainBehaviourTests : SceneFixture
    {
        // The native terrain's own value of a setting, read past the managed field.
        static object Native(Terrain terrain, string setting)
        {
            return TerrainTestData.CallPrivate(terrain, "Internal_Get" + setting, terrain.nativeInstance);
        }

        static void SetNative(Terrain terrain, string setting, object value)
        {
            TerrainTestData.CallPrivate(terrain, "Internal_Set" + setting, terrain.nativeInstance, value);
        }

        [Test]
        public void TheFirstReadBuildsTheInstanceWithEverySetting()
        {
            GameObject gameObject = Make("Terrain");
            gameObject.SetActive(false);
            Terrain terrain = gameObject.AddComponent<Terrain>();
            TerrainData data = TerrainTestData.Make();
            terrain.m_TerrainData = data;
            terrain.m_TreeDistance = 321;
            terrain.m_TreeBillboardDistance = 42;
            terrain.m_TreeCrossFadeLength = 7;
            terrain.m_TreeMaximumFullLODCount = 12;
            terrain.m_DetailObjectDistance = 33;
            terrain.m_DetailObjectDensity = 0.5f;
            terrain.m_HeightmapPixelError = 9;
            terrain.m_BasemapDistance = 250;
            terrain.m_HeightmapMaximumLOD = 2;
            terrain.m_CastShadows = false;
            terrain.m_LightmapIndex = 3;
            terrain.m_LightmapSize = 256;
            terrain.m_DrawTreesAndFoliage = false;
            terrain.m_CollectDetailPatches = false;

            Assert.AreNotEqual(IntPtr.Zero, terrain.nativeInstance);
            Assert.AreSame(data, Native(terrain, "TerrainData"));
            Assert.AreEqual(321f, Native(terrain, "TreeDistance"));
            Assert.AreEqual(42f, Native(terrain, "TreeBillboardDistance"));
            Assert.AreEqual(7f, Native(terrain, "TreeCrossFadeLength"));
            Assert.AreEqual(12, Native(terrain, "TreeMaximumFullLODCount"));
            Assert.AreEqual(33f, Native(terrain, "DetailObjectDistance"));
            Assert.AreEqual(0.5f, Native(terrain, "DetailObjectDensity"));
            Assert.AreEqual(9f, Native(terrain, "HeightmapPixelError"));
            Assert.AreEqual(250f, Native(terrain, "BasemapDistance"));
            Assert.AreEqual(2, Native(terrain, "HeightmapMaximumLOD"));
            Assert.AreEqual(false, Native(terrain, "CastShadows"));
            Assert.AreEqual(3, Native(terrain, "LightmapIndex"));
            Assert.AreEqual(256, Native(terrain, "LightmapSize"));
            Assert.AreEqual(false, Native(terrain, "DrawTreesAndFoliage"));
            Assert.AreEqual(false, Native(terrain, "CollectDetailPatches"));
            Assert.IsNull(Native(terrain, "MaterialTemplate"));
        }

        [Test]
        public void ASettingThatDriftedIsWrittenBack()
        {
            Terrain terrain = Make("Terrain").AddComponent<Terrain>();
            terrain.treeDistance = 300;
            SetNative(terrain, "TreeDistance", 120f);
            Assert.AreEqual(300f, terrain.treeDistance);
            Assert.AreEqual(300f, Native(terrain, "TreeDistance"));

            terrain.castShadows = true;
            SetNative(terrain, "CastShadows", false);
            Assert.IsTrue(terrain.castShadows);
            Assert.AreEqual(true, Native(terrain, "CastShadows"));
        }

        [Test]
        public void TheDataIsSynchronisedByObjectIdentity()
        {
            Terrain terrain = Make("Terrain").AddComponent<Terrain>();
            TerrainData kept = TerrainTestData.Make();
            terrain.terrainData = kept;
            SetNative(terrain, "TerrainData", TerrainTestData.Make());
            Assert.AreSame(kept, terrain.terrainData);
            Assert.AreSame(kept, Native(terrain, "TerrainData"));
        }

        [Test]
        public void OffsettingTheLightmapIndexStartsFromTheCurrentOne()
        {
            Terrain terrain = Make("Terrain").AddComponent<Terrain>();
            Assert.AreEqual(-1, terrain.lightmapIndex);
            terrain.OffsetLightmapIndex(2);
            Assert.AreEqual(1, terrain.lightmapIndex);
            Assert.AreEqual(1, Native(terrain, "LightmapIndex"));
            terrain.AssignLightmapIndex(5);
            Assert.AreEqual(5, terrain.lightmapIndex);
        }

        [Test]
        public void TheDefaultsAreTheBehavioursOwn()
        {
            Terrain terrain = Make("Terrain").AddComponent<Terrain>();
            Assert.AreEqual(5000f, terrain.treeDistance);
            Assert.AreEqual(50f, terrain.treeBillboardDistance);
            Assert.AreEqual(5f, terrain.treeCrossFadeLength);
            Assert.AreEqual(50, terrain.treeMaximumFullLODCount);
            Assert.AreEqual(80f, terrain.detailObjectDistance);
            Assert.AreEqual(1f, terrain.detailObjectDensity);
            Assert.AreEqual(5f, terrain.heightmapPixelError);
            Assert.AreEqual(1000f, terrain.basemapDistance);
            Assert.AreEqual(0, terrain.heightmapMaximumLOD);
            Assert.IsTrue(terrain.castShadows);
            Assert.AreEqual(1024, terrain.lightmapSize);
            Assert.IsTrue(terrain.drawTreesAndFoliage);
            Assert.IsTrue(terrain.collectDetailPatches);
            terrain.basemapDistanceAlias = 70;
            Assert.AreEqual(70f, terrain.basemapDistance);
        }

        // Each row: the neighbour left out (null) of the call, -1 for none.
        [TestCase(-1)]
        [TestCase(1)]
        [TestCase(0)]
        [TestCase(3)]
        public void SetNeighborsHandsEachInstanceInItsPlaceAndZeroForNull(int nullPlace)
        {
            Terrain centre = Make("Centre").AddComponent<Terrain>();
            Terrain[] around = new Terrain[4];
            IntPtr[] expected = new IntPtr[4];
            for (int i = 0; i < 4; i++)
            {
                if (i == nullPlace)
                    continue;
                around[i] = Make("Neighbour " + i).AddComponent<Terrain>();
                expected[i] = around[i].nativeInstance;
            }

            centre.SetNeighbors(around[0], around[1], around[2], around[3]);

            IntPtr[] held = new IntPtr[4];
            TerrainNeighbors.Of(centre.nativeInstance, out held[0], out held[1], out held[2], out held[3]);
            CollectionAssert.AreEqual(expected, held);
        }

        [Test]
        public void CreateTerrainGameObjectGivesATerrainWithItsColliderOnTheData()
        {
            // (The player keeps no static flag: isStatic reads false whatever was set.)
            TerrainData data = TerrainTestData.Make();
            GameObject gameObject = Terrain.CreateTerrainGameObject(data);
            try
            {
                Component[] components = gameObject.GetComponents<Component>();
                Assert.AreEqual(3, components.Length);
                Assert.IsInstanceOf<Transform>(components[0]);
                Assert.IsInstanceOf<Terrain>(components[1]);
                Assert.IsInstanceOf<TerrainCollider>(components[2]);
                Assert.AreSame(data, ((Terrain)components[1]).terrainData);
                Assert.AreSame(data, ((TerrainCollider)components[2]).terrainData);
                Assert.IsTrue(data.HasUser(gameObject));
                CollectionAssert.Contains(Terrain.activeTerrains, components[1]);
            }
            finally
            {
                NorvoEngine.Object.DestroyImmediate(gameObject);
            }
        }

        [Test]
        public void RefreshingReEnablesATerrainItsDataForgot()
        {
            Terrain terrain = Make("Terrain").AddComponent<Terrain>();
            TerrainData data = TerrainTestData.Make();
            terrain.terrainData = data; // after enabling: the data does not know the terrain yet
            Assert.IsFalse(data.HasUser(terrain.gameObject));
            Terrain.RefreshActiveTerrains();
            Assert.IsTrue(data.HasUser(terrain.gameObject));
        }

        [Test]
        public void SampleHeightAndAddedTreesReachTheData()
        {
            Terrain terrain = Make("Terrain").AddComponent<Terrain>();
            TerrainData data = TerrainTestData.Make();
            terrain.terrainData = data;
            float[,] plateau = new float[33, 33];
            for (int y = 0; y < 33; y++)
                for (int x = 0; x < 33; x++)
                    plateau[y, x] = 0.5f;
            data.SetHeights(0, 0, plateau);
            Assert.AreEqual(5f, terrain.SampleHeight(new Vector3(16, 0, 16)), 1e-3f);
            LogCapture.Start();
            TreePrototype kind = new TreePrototype();
            kind.prefab = Make("Prefab");
            data.treePrototypes = new[] { kind };
            TreeInstance tree = new TreeInstance();
            tree.position = new Vector3(0.5f, 0, 0.5f);
            tree.widthScale = tree.heightScale = 1;
            terrain.AddTreeInstance(tree);
            LogCapture.Stop();
            Assert.AreEqual(1, data.treeInstances.Length);
        }
    }
}
