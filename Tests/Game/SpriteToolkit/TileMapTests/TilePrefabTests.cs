using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    public class TilePrefabTests : TileMapFixture
    {
        GameObject prefab;

        sp2dTileMapComponent MapWithTwoPrefabCells()
        {
            sp2dTileMapComponent map = MakeMap(16, 16, 8);
            prefab = Make("Crate");
            map.settings.spritePrefabs = new GameObject[4];
            map.settings.spritePrefabs[3] = prefab;
            map.WriteTile(1, 2, 0, 3);
            map.WriteTile(9, 2, 0, 3);
            map.Build();
            return map;
        }

        static GameObject CopyAt(sp2dTileMapComponent map, int i)
        {
            int x, y, layer;
            GameObject copy;
            map.GetPlacedPrefab(i, out x, out y, out layer, out copy);
            return copy;
        }

        [Test]
        public void PrefabCellsGetNumberedCopiesInsteadOfGeometry()
        {
            sp2dTileMapComponent map = MapWithTwoPrefabCells();
            Assert.AreEqual(2, map.PlacedPrefabCount());
            GameObject first = CopyAt(map, 0), second = CopyAt(map, 1);
            Assert.AreEqual("Crate 1", first.name);
            Assert.AreEqual("Crate 2", second.name);
            Assert.AreSame(map.layers[0].GetChunk(0, 0).gameObject.transform, first.transform.parent);
            Assert.AreSame(map.layers[0].GetChunk(1, 0).gameObject.transform, second.transform.parent);
            AreNear(new Vector3(1, 2, 0), first.transform.localPosition, 1e-6f, "first");
            AreNear(new Vector3(1, 2, 0), second.transform.localPosition, 1e-6f, "second, in its chunk");
            Assert.AreEqual(0, map.layers[0].GetChunk(0, 0).mesh.vertexCount);
            Assert.IsFalse(map.layers[0].GetChunk(0, 0).collider3D);
        }

        [Test]
        public void AnUnchangedIncrementalBuildPlacesNothingAndKeepsTheCopies()
        {
            sp2dTileMapComponent map = MapWithTwoPrefabCells();
            GameObject first = CopyAt(map, 0);
            map.Build();
            Assert.AreEqual(0, map.PlacedPrefabCount());
            Assert.IsTrue(first);
            Assert.AreSame(map.layers[0].GetChunk(0, 0).gameObject.transform, first.transform.parent);
        }

        [Test]
        public void AFullBuildReusesRecordedCopies()
        {
            sp2dTileMapComponent map = MapWithTwoPrefabCells();
            GameObject first = CopyAt(map, 0), second = CopyAt(map, 1);
            map.ForceRebuild();
            Assert.AreEqual(2, map.PlacedPrefabCount());
            Assert.AreSame(first, CopyAt(map, 0));
            Assert.AreSame(second, CopyAt(map, 1));
            Assert.AreEqual("Crate 1", first.name);
            Assert.AreSame(map.layers[0].GetChunk(0, 0).gameObject.transform, first.transform.parent);
        }

        [Test]
        public void AFullBuildAfterAnEmptyRecordListReplacesTheCopies()
        {
            sp2dTileMapComponent map = MapWithTwoPrefabCells();
            GameObject first = CopyAt(map, 0);
            map.Build();
            map.ForceRebuild();
            Assert.IsFalse(first);
            Assert.AreEqual(2, map.PlacedPrefabCount());
            Assert.IsTrue(CopyAt(map, 0));
            Assert.AreEqual("Crate 1", CopyAt(map, 0).name);
        }

        [Test]
        public void AddPrefabPositionOffsetsTheCopyByThePrefabsOwnPosition()
        {
            sp2dTileMapComponent map = MakeMap(16, 16, 8);
            prefab = Make("Crate");
            prefab.transform.position = new Vector3(0, 0.5f, 0);
            map.settings.spritePrefabs = new GameObject[4];
            map.settings.spritePrefabs[3] = prefab;
            map.settings.ResizeTileSettings(4)[3].addPrefabPosition = true;
            map.WriteTile(1, 2, 0, 3);
            map.Build();
            AreNear(new Vector3(1, 2.5f, 0), CopyAt(map, 0).transform.localPosition, 1e-6f, "copy");
        }

        [Test]
        public void StaggeredOddRowsShiftTheCopy()
        {
            sp2dTileMapComponent map = MakeMap(16, 16, 8);
            map.settings.gridLayout = (int)sp2dTileLayout.StaggeredIsometric;
            prefab = Make("Crate");
            map.settings.spritePrefabs = new GameObject[4];
            map.settings.spritePrefabs[3] = prefab;
            map.WriteTile(1, 3, 0, 3);
            map.Build();
            AreNear(new Vector3(1.5f, 3, 0), CopyAt(map, 0).transform.localPosition, 1e-6f, "copy");
        }
    }
}
