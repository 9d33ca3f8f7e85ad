using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class TerrainColliderApiTests : SceneFixture
    {
        static TerrainData MakeData()
        {
            TerrainData data = new TerrainData();
            data.heightmapResolution = 33;
            data.size = new Vector3(20, 10, 20);
            return data;
        }

        [Test]
        public void TheDataSizesReadBack()
        {
            TerrainData data = MakeData();
            Assert.AreEqual(33, data.heightmapResolution);
            Assert.AreEqual(new Vector3(20, 10, 20), data.size);
        }

        [Test]
        public void TheColliderKeepsItsDataAndRaysHitIt()
        {
            TerrainCollider collider = Make("Terrain").AddComponent<TerrainCollider>();
            Assert.IsNull(collider.terrainData);
            TerrainData data = MakeData();
            collider.terrainData = data;
            Assert.AreSame(data, collider.terrainData);
            RaycastHit hit;
            Assert.IsTrue(Physics.Raycast(new Vector3(5, 50, 15), Vector3.down, out hit));
            Assert.AreSame(collider, hit.collider);
            collider.terrainData = data;
            Assert.IsTrue(Physics.Raycast(new Vector3(5, 50, 15), Vector3.down, out hit));
        }

        [Test]
        public void NullDataLeavesNothingToHit()
        {
            TerrainCollider collider = Make("Terrain").AddComponent<TerrainCollider>();
            collider.terrainData = MakeData();
            collider.terrainData = null;
            Assert.IsNull(collider.terrainData);
            RaycastHit hit;
            Assert.IsFalse(Physics.Raycast(new Vector3(5, 50, 15), Vector3.down, out hit));
        }

        [Test]
        public void ADestroyedColliderThrows()
        {
            TerrainCollider collider = Make("Terrain").AddComponent<TerrainCollider>();
            NorvoEngine.Object.DestroyImmediate(collider);
            Assert.Throws<System.NullReferenceException>(() => { TerrainData data = collider.terrainData; });
            Assert.Throws<System.NullReferenceException>(() => collider.terrainData = null);
        }
    }
}
