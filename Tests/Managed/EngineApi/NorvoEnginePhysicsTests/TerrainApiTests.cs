using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class TerrainApiTests : SceneFixture
    {
        static TerrainData MakeData()
        {
            TerrainData data = new TerrainData();
            data.heightmapResolution = 33;
            data.size = new Vector3(20, 10, 20);
            return data;
        }

        [Test]
        public void TheDataAndTheDensityAreKept()
        {
            Terrain terrain = Make("Terrain").AddComponent<Terrain>();
            Assert.IsNull(terrain.terrainData);
            TerrainData data = MakeData();
            terrain.terrainData = data;
            Assert.AreSame(data, terrain.terrainData);
            // The behaviour keeps the setting of record; the native terrain keeps it in range.
            terrain.detailObjectDensity = 3;
            Assert.AreEqual(3f, terrain.detailObjectDensity);
            terrain.detailObjectDensity = 0.25f;
            Assert.AreEqual(0.25f, terrain.detailObjectDensity);
        }

        [Test]
        public void ANullTemplateReadsNull()
        {
            Terrain terrain = Make("Terrain").AddComponent<Terrain>();
            terrain.materialTemplate = null;
            Assert.IsNull(terrain.materialTemplate);
        }

        [Test]
        public void ActiveTerrainsComeInEnablingOrder()
        {
            Terrain first = Make("First").AddComponent<Terrain>();
            Terrain second = Make("Second").AddComponent<Terrain>();
            CollectionAssert.AreEqual(new[] { first, second }, Terrain.activeTerrains);
            Assert.AreSame(second, Terrain.activeTerrain);
            second.enabled = false;
            Assert.IsNull(Terrain.activeTerrain);
            CollectionAssert.AreEqual(new[] { first }, Terrain.activeTerrains);
            first.enabled = false;
            Assert.AreEqual(0, Terrain.activeTerrains.Length);
        }

        [Test]
        public void ADestroyedTerrainLeavesTheActiveList()
        {
            Terrain terrain = Make("Terrain").AddComponent<Terrain>();
            terrain.terrainData = MakeData();
            NorvoEngine.Object.DestroyImmediate(terrain);
            Assert.AreEqual(0, Terrain.activeTerrains.Length);
            Assert.IsNull(Terrain.activeTerrain);
        }
    }
}
