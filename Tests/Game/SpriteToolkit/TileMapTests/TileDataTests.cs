using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using sp2dRuntime.TileMap;

namespace NorvoTests
{
    public class TileDataTests : TileMapFixture
    {
        [Test]
        public void NewLayerHasSixteenChunksWithoutStorage()
        {
            var layer = new Layer(1, 128, 128, 32, 32);
            Assert.AreEqual(4, layer.chunkColumns);
            Assert.AreEqual(4, layer.chunkRows);
            Assert.AreEqual(16, layer.chunkSet.chunks.Length);
            Assert.AreEqual(0, layer.CountStoredChunks());
            Assert.AreEqual(-1, layer.ReadTile(0, 0));
            Assert.AreEqual(-1, layer.ReadTile(127, 127));
        }

        [Test]
        public void PartialChunksRoundUpAndOffsetsAreRowMajor()
        {
            var layer = new Layer(1, 130, 100, 32, 32);
            Assert.AreEqual(5, layer.chunkColumns);
            Assert.AreEqual(4, layer.chunkRows);
            int offset;
            sp2dTileChunk chunk = layer.FindChunkAndOffset(129, 99, out offset);
            Assert.AreSame(layer.GetChunk(4, 3), chunk);
            Assert.AreEqual(97, offset);
        }

        [Test]
        public void WritesKeepFlagsUntilTheCellIsErased()
        {
            var layer = new Layer(1, 64, 64, 32, 32);
            layer.WriteTile(3, 4, 5);
            Assert.AreEqual(5, layer.ReadRaw(3, 4));
            layer.WriteFlags(3, 4, sp2dTileBits.FlipHorizontal);
            Assert.AreEqual(0x01000005, layer.ReadRaw(3, 4));
            layer.WriteTile(3, 4, 7);
            Assert.AreEqual(0x01000007, layer.ReadRaw(3, 4));
            Assert.AreEqual(7, layer.ReadTile(3, 4));
            layer.EraseTile(3, 4);
            Assert.AreEqual(-1, layer.ReadRaw(3, 4));
            Assert.AreEqual(0, layer.ReadFlags(3, 4));
        }

        [Test]
        public void NewFlagsReplaceTheOldOnes()
        {
            var layer = new Layer(1, 64, 64, 32, 32);
            layer.WriteTile(3, 4, 5);
            layer.WriteFlags(3, 4, sp2dTileBits.FlipHorizontal);
            layer.WriteFlags(3, 4, sp2dTileBits.FlipVertical);
            Assert.AreEqual(5 | sp2dTileBits.FlipVertical, layer.ReadRaw(3, 4));
        }

        [Test]
        public void FlagsOnAnEmptyCellLeaveItEmpty()
        {
            var layer = new Layer(1, 64, 64, 32, 32);
            layer.WriteFlags(3, 4, sp2dTileBits.FlipVertical);
            Assert.AreEqual(-1, layer.ReadRaw(3, 4));
            Assert.AreEqual(0, layer.CountStoredChunks());
        }

        [Test]
        public void UnknownFlagBitsAreKeptAndIgnored()
        {
            var layer = new Layer(1, 64, 64, 32, 32);
            int raw = unchecked((int)0xF8000002);
            layer.WriteRaw(1, 1, raw);
            Assert.AreEqual(2, layer.ReadTile(1, 1));
            Assert.AreEqual(raw, layer.ReadRaw(1, 1));
            Assert.IsFalse(sp2dTileOps.HasFlag(raw, sp2dTileBits.FlipHorizontal));
        }

        [Test]
        public void CompactDropsOnlyChunksWhoseCellsAreAllEmpty()
        {
            var layer = new Layer(1, 64, 64, 32, 32);
            layer.WriteTile(1, 1, 2);
            layer.WriteTile(40, 1, 2);
            layer.EraseTile(1, 1);
            Assert.AreEqual(2, layer.CountStoredChunks());
            layer.CompactChunk(layer.GetChunk(0, 0));
            layer.CompactChunk(layer.GetChunk(1, 0));
            Assert.IsTrue(layer.GetChunk(0, 0).IsEmpty());
            Assert.IsFalse(layer.GetChunk(1, 0).IsEmpty());
        }

        [Test]
        public void CellsOutsideTheChunkGridReadEmptyAndIgnoreWrites()
        {
            var layer = new Layer(1, 64, 64, 32, 32);
            layer.WriteTile(-1, 0, 3);
            layer.WriteTile(64, 0, 3);
            layer.WriteTile(0, 64, 3);
            Assert.AreEqual(0, layer.CountStoredChunks());
            Assert.AreEqual(-1, layer.ReadTile(-1, 0));
            Assert.AreEqual(-1, layer.ReadTile(64, 5));
        }

        [Test]
        public void MapLevelOperationsIgnoreInvalidLayers()
        {
            sp2dTileMapComponent map = MakeMap(64, 64, 32);
            map.WriteTile(1, 1, 5, 3);
            map.WriteFlags(1, 1, -1, sp2dTileBits.FlipVertical);
            Assert.AreEqual(-1, map.ReadTile(1, 1, 5));
            Assert.AreEqual(0, map.ReadFlags(1, 1, -1));
            Assert.AreEqual(-1, map.SpriteIdAt(new Vector3(1.5f, 1.5f, 0), 2));
        }

        [TestCase(2.7f, 3.2f, 2, 3, true)]
        [TestCase(-0.5f, 1f, 0, 1, false)]
        [TestCase(128f, 0f, 128, 0, false)]
        [TestCase(float.NaN, 1f, 0, 0, false)] // the matrix spreads NaN to y
        public void WorldToTileOnAnOrthogonalMap(float wx, float wy, int x, int y, bool inside)
        {
            sp2dTileMapComponent map = MakeMap(128, 128, 32);
            int tx, ty;
            Assert.AreEqual(inside, map.WorldToTile(new Vector3(wx, wy, 0), out tx, out ty));
            Assert.AreEqual(x, tx);
            Assert.AreEqual(y, ty);
        }

        [Test]
        public void ZeroCellSizeOrUnknownLayoutFindsNoCell()
        {
            sp2dTileMapComponent map = MakeMap(16, 16, 8);
            int x, y;
            map.settings.cellSize = Vector3.zero;
            Assert.IsFalse(map.WorldToTile(new Vector3(1, 1, 0), out x, out y));
            map.settings.gridLayout = (int)sp2dTileLayout.StaggeredIsometric;
            Assert.IsFalse(map.WorldToTile(new Vector3(1, 1, 0), out x, out y));
            Assert.AreEqual(0, x);
            map.settings.cellSize = Vector3.one;
            map.settings.gridLayout = 5;
            Assert.IsFalse(map.WorldToTile(new Vector3(1, 1, 0), out x, out y));
        }

        [Test]
        public void StaggeredTileToWorldShiftsOddRows()
        {
            sp2dTileMapComponent map = MakeMap(16, 16, 8);
            map.settings.gridLayout = (int)sp2dTileLayout.StaggeredIsometric;
            map.settings.cellSize = new Vector3(2, 1, 0);
            AreNear(new Vector3(7, 1, 0), map.TileToWorld(3, 1), 1e-5f, "row 1");
            AreNear(new Vector3(6, 2, 0), map.TileToWorld(3, 2), 1e-5f, "row 2");
        }

        // Cell size (2, 1): cell (3, 1) spans x 7 to 9 (its row is shifted), cell (3, 0) x 6 to 8.
        [TestCase(8f, 1.5f, 3, 1)]
        [TestCase(7.2f, 0.5f, 3, 0)]
        public void StaggeredWorldToTileFindsTheDiamondUnderThePoint(float wx, float wy, int x, int y)
        {
            sp2dTileMapComponent map = MakeMap(16, 16, 8);
            map.settings.gridLayout = (int)sp2dTileLayout.StaggeredIsometric;
            map.settings.cellSize = new Vector3(2, 1, 0);
            int tx, ty;
            Assert.IsTrue(map.WorldToTile(new Vector3(wx, wy, 0), out tx, out ty));
            Assert.AreEqual(x, tx);
            Assert.AreEqual(y, ty);
        }

        [TestCase(true, false, false, 0f, 0.5f)]
        [TestCase(false, true, false, 1f, 0.5f)]
        [TestCase(false, false, true, 0.5f, 0f)]
        [TestCase(true, false, true, 0.5f, 0f)]
        public void TransformTilePointTurnsAboutTheCellCentre(bool flipH, bool flipV, bool rot, float x, float y)
        {
            sp2dTileMapComponent map = MakeMap(16, 16, 8);
            Vector3 p = sp2dTileOps.TransformTilePoint(map, null, new Vector3(1, 0.5f, 0.25f), flipH, flipV, rot);
            AreNear(new Vector3(x, y, 0.25f), p, 1e-6f, "point");
        }

        [Test]
        public void SettingsWithoutLayersReportTheDefaultLayer()
        {
            var settings = ScriptableObject.CreateInstance<sp2dTileMapSettings>();
            try
            {
                Assert.AreEqual(1, settings.GetLayerCount());
                sp2dTileLayerSettings layer = settings.GetLayerSettings()[0];
                Assert.AreEqual(0x70D32B98, layer.id);
                Assert.AreEqual(0f, layer.depth);
            }
            finally
            {
                Object.DestroyImmediate(settings);
            }
        }

        [Test]
        public void LayerSyncKeepsMovedLayersAndDropsRemovedOnes()
        {
            sp2dTileMapComponent map = MakeMap(16, 16, 8, 3);
            map.WriteTile(1, 1, 0, 1);
            map.WriteTile(2, 2, 2, 3);
            List<sp2dTileLayerSettings> list = map.settings.layerSettings;
            sp2dTileLayerSettings third = list[2];
            list.RemoveAt(2);
            list.RemoveAt(1);
            list.Insert(0, third);
            sp2dTileOps.SyncLayers(map);
            Assert.AreEqual(2, map.layers.Length);
            Assert.AreEqual(102, map.layers[0].id);
            Assert.AreEqual(3, map.ReadTile(2, 2, 0));
            Assert.AreEqual(1, map.ReadTile(1, 1, 1));
            Assert.IsNotNull(map.vertexColors);
        }

        [Test]
        public void UsesCollectionMatchesTheCollectionAndItsEffectiveInstance()
        {
            sp2dTileMapComponent map = MakeMap(16, 16, 8);
            sp2dSpriteCollectionData variant = MakeCollection(2);
            sp2dSpriteCollectionData other = MakeCollection(2);
            map.tileCollection.effectiveInstance = variant;
            Assert.IsTrue(map.UsesCollection(map.tileCollection));
            Assert.IsTrue(map.UsesCollection(variant));
            Assert.IsFalse(map.UsesCollection(other));
            map.tileCollection = null;
            Assert.IsFalse(map.UsesCollection(variant));
        }
    }
}
