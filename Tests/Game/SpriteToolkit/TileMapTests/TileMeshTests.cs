using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using sp2dRuntime.TileMap;

namespace NorvoTests
{
    public class TileMeshTests : TileMapFixture
    {
        static sp2dTileChunk Chunk(sp2dTileMapComponent map, int layer, int cx, int cy)
        {
            return map.layers[layer].GetChunk(cx, cy);
        }

        [TestCase(false, 0f, -0.1f)]
        [TestCase(true, -0.1f, -0.1f)]
        public void LayerDepths(bool fixedDepth, float z0, float z1)
        {
            sp2dTileMapComponent map = MakeMap(16, 16, 8, 2);
            map.settings.fixedLayerDepth = fixedDepth;
            map.WriteTile(0, 0, 0, 1);
            map.WriteTile(0, 0, 1, 1);
            map.Build();
            Assert.AreEqual(z0, map.layers[0].gameObject.transform.localPosition.z, 1e-6f);
            Assert.AreEqual(z1, map.layers[1].gameObject.transform.localPosition.z, 1e-6f);
            Assert.AreEqual("L1", map.layers[1].gameObject.name);
            Assert.AreSame(map.renderRoot.transform, map.layers[1].gameObject.transform.parent);
        }

        [Test]
        public void ChunksLaterInTheDrawOrderSitNearerTheCamera()
        {
            sp2dTileMapComponent map = MakeMap(128, 128, 32);
            for (int cy = 0; cy < 4; ++cy)
                for (int cx = 0; cx < 4; ++cx)
                    map.WriteTile(cx * 32, cy * 32, 0, 0);
            map.Build();
            int[][] cases = { new[] { 0, 0 }, new[] { 1, 0 }, new[] { 0, 1 }, new[] { 3, 3 } };
            float[] z = { 0f, -0.000001f, -0.000004f, -0.000015f };
            for (int i = 0; i < cases.Length; ++i)
            {
                Transform t = Chunk(map, 0, cases[i][0], cases[i][1]).gameObject.transform;
                Assert.AreEqual(z[i], t.localPosition.z, 1e-7f, "chunk " + i);
                Assert.AreEqual(32f * cases[i][0], t.localPosition.x, 1e-6f);
            }
            Assert.AreEqual("Chunk 1 0", Chunk(map, 0, 0, 1).gameObject.name);
        }

        [Test]
        public void ATileIsItsSpriteMovedToItsCell()
        {
            sp2dTileMapComponent map = MakeMap(32, 32, 32);
            map.settings.cellSize = new Vector3(2, 3, 0);
            map.WriteTile(2, 5, 0, 1);
            map.Build();
            Mesh mesh = Chunk(map, 0, 0, 0).mesh;
            Vector3[] vertices = mesh.vertices;
            Assert.AreEqual(4, vertices.Length);
            Assert.AreEqual(1, mesh.subMeshCount);
            CollectionAssert.AreEqual(new[] { 0, 3, 1, 2, 3, 0 }, mesh.GetTriangles(0));
            sp2dSpriteDefinition def = map.tileCollection.definitions[1];
            for (int i = 0; i < 4; ++i)
                AreNear(def.positions[i] + new Vector3(4, 15, 0), vertices[i], 1e-5f, "vertex " + i);
        }

        [TestCase(sp2dTileBits.FlipHorizontal, true)]
        [TestCase(sp2dTileBits.FlipVertical, true)]
        [TestCase(sp2dTileBits.FlipHorizontal | sp2dTileBits.FlipVertical, false)]
        [TestCase(sp2dTileBits.Rotate90, false)]
        public void OneMirrorReversesTheWinding(int flags, bool reversed)
        {
            sp2dTileMapComponent map = MakeMap(8, 8, 8);
            map.WriteTile(0, 0, 0, 1);
            map.WriteFlags(0, 0, 0, flags);
            map.Build();
            int[] expected = reversed ? new[] { 0, 3, 2, 1, 3, 0 } : new[] { 0, 3, 1, 2, 3, 0 };
            CollectionAssert.AreEqual(expected, Chunk(map, 0, 0, 0).mesh.GetTriangles(0));
        }

        [Test]
        public void StaggeredMapsShiftOddMapRowsByHalfACell()
        {
            sp2dTileMapComponent map = MakeMap(8, 8, 4);
            map.settings.gridLayout = (int)sp2dTileLayout.StaggeredIsometric;
            map.WriteTile(0, 1, 0, 0);
            map.WriteTile(0, 6, 0, 0); // map row 6: row 2 of chunk (0, 1)
            map.WriteTile(0, 5, 0, 0); // map row 5: row 1 of chunk (0, 1), odd
            map.Build();
            Assert.AreEqual(0.5f, Chunk(map, 0, 0, 0).mesh.vertices[0].x, 1e-6f);
            Vector3[] upper = Chunk(map, 0, 0, 1).mesh.vertices;
            Assert.AreEqual(8, upper.Length);
            Assert.AreEqual(0.5f, upper[0].x, 1e-6f, "row 5");
            Assert.AreEqual(0f, upper[4].x, 1e-6f, "row 6");
        }

        [Test]
        public void TwoMaterialsGiveTwoSubMeshesInMaterialOrder()
        {
            sp2dTileMapComponent map = MakeMap(8, 8, 8, 1, 4, 3); // sprite i uses material i % 3
            map.WriteTile(0, 0, 0, 2);
            map.WriteTile(1, 0, 0, 0);
            map.Build();
            sp2dTileChunk chunk = Chunk(map, 0, 0, 0);
            Assert.AreEqual(2, chunk.mesh.subMeshCount);
            CollectionAssert.AreEqual(new[] { 4, 7, 5, 6, 7, 4 }, chunk.mesh.GetTriangles(0), "material 0: the tile at x 1");
            CollectionAssert.AreEqual(new[] { 0, 3, 1, 2, 3, 0 }, chunk.mesh.GetTriangles(1));
            Material[] materials = chunk.gameObject.GetComponent<Renderer>().sharedMaterials;
            Assert.AreEqual(2, materials.Length);
            Assert.AreEqual("m0", materials[0].name);
            Assert.AreEqual("m2", materials[1].name);
        }

        [Test]
        public void PrefabTilesAreDrawnOnlyInEditMode()
        {
            sp2dTileMapComponent map = MakeMap(8, 8, 8);
            GameObject prefab = Make("Prefab");
            map.Build();
            map.settings.spritePrefabs[3] = prefab;
            map.WriteTile(0, 0, 0, 3);
            map.WriteTile(1, 0, 0, 1);
            map.Build();
            Assert.AreEqual(4, Chunk(map, 0, 0, 0).mesh.vertexCount);
            map.editing = true;
            map.ForceRebuild();
            Assert.AreEqual(8, Chunk(map, 0, 0, 0).mesh.vertexCount);
        }

        [Test]
        public void OneChangedTileRebuildsOneChunk()
        {
            sp2dTileMapComponent map = MakeMap(16, 16, 8);
            map.WriteTile(1, 1, 0, 1);
            map.WriteTile(9, 9, 0, 1);
            map.Build();
            Mesh untouched = Chunk(map, 0, 1, 1).mesh;
            untouched.Clear();
            map.WriteTile(2, 1, 0, 1);
            map.Build();
            Assert.AreEqual(8, Chunk(map, 0, 0, 0).mesh.vertexCount);
            Assert.AreEqual(0, untouched.vertexCount);
            map.ForceRebuild();
            Assert.AreEqual(4, untouched.vertexCount);
        }

        [Test]
        public void ColoursAreWhiteWithoutAGridAndBlankInChunksWithoutSamples()
        {
            sp2dTileMapComponent map = MakeMap(16, 16, 8);
            map.WriteTile(1, 1, 0, 1);
            map.WriteTile(9, 9, 0, 1);
            map.Build();
            foreach (Color c in Chunk(map, 0, 0, 0).mesh.colors)
                Assert.AreEqual(Color.white, c);
            map.vertexColors.blankColor = new Color(0.2f, 0.4f, 0.6f, 1);
            map.vertexColors.SetCornerColor(1, 1, Color.red);
            map.vertexColors.SetCornerColor(2, 1, Color.red);
            map.ForceRebuild();
            foreach (Color c in Chunk(map, 0, 1, 1).mesh.colors)
                AreNear((Color)(Color32)map.vertexColors.blankColor, c, 1e-6f, "blank");
            Color[] tinted = Chunk(map, 0, 0, 0).mesh.colors;
            AreNear(Color.red, tinted[0], 1e-6f, "lower-left corner");
            AreNear((Color)(Color32)map.vertexColors.blankColor, tinted[3], 1e-6f, "upper-right corner");
        }

        [Test]
        public void AClearedLayerLosesItsChunkObjects()
        {
            sp2dTileMapComponent map = MakeMap(16, 16, 8);
            map.WriteTile(1, 1, 0, 1);
            map.Build();
            GameObject chunkObject = Chunk(map, 0, 0, 0).gameObject;
            Assert.IsTrue(chunkObject);
            map.EraseTile(1, 1, 0);
            map.layers[0].Compact();
            map.Build();
            Assert.IsFalse(chunkObject);
            Assert.IsFalse(Chunk(map, 0, 0, 0).HasGenerated());
        }

        [Test]
        public void BadMapDataIsSkippedWithoutAnException()
        {
            sp2dTileMapComponent map = MakeMap(8, 8, 8);
            map.WriteTile(0, 0, 0, 99);                        // past the collection
            map.layers[0].WriteRaw(1, 0, unchecked((int)0xF8000001)); // unknown flag bits
            map.settings.drawOrder = 7;
            LogCapture.Start();
            map.Build();
            StringAssert.Contains("draw order 7", LogCapture.Stop());
            Assert.AreEqual(4, Chunk(map, 0, 0, 0).mesh.vertexCount);
            map.settings.cellSize = Vector3.zero;
            map.vertexColors.SetCornerColor(0, 0, Color.red);
            LogCapture.Start();
            map.ForceRebuild();
            StringAssert.Contains("zero cell size", LogCapture.Stop());
            foreach (Color c in Chunk(map, 0, 0, 0).mesh.colors)
                Assert.IsFalse(float.IsNaN(c.r));
        }
    }
}
