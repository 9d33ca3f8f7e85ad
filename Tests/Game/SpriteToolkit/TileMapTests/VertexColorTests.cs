using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    public class VertexColorTests : TileMapFixture
    {
        static int[] StoredChunks(sp2dVertexColorGrid grid)
        {
            var stored = new System.Collections.Generic.List<int>();
            for (int i = 0; i < grid.chunks.Length; ++i)
                if (!grid.chunks[i].IsEmpty())
                    stored.Add(i);
            return stored.ToArray();
        }

        [Test]
        public void CornersOnChunkBoundariesAreStoredInEveryChunkHoldingThem()
        {
            var grid = new sp2dVertexColorGrid(128, 128, 32, 32);
            grid.SetCornerColor(32, 32, Color.red);
            CollectionAssert.AreEqual(new[] { 0, 1, 4, 5 }, StoredChunks(grid));
            Assert.AreEqual((Color)(Color32)Color.red, (Color)grid.chunks[0].colors[32 * 33 + 32]);
            Assert.AreEqual((Color)(Color32)Color.red, (Color)grid.chunks[5].colors[0]);

            grid = new sp2dVertexColorGrid(128, 128, 32, 32);
            grid.SetCornerColor(0, 0, Color.red);
            CollectionAssert.AreEqual(new[] { 0 }, StoredChunks(grid));

            grid = new sp2dVertexColorGrid(128, 128, 32, 32);
            grid.SetCornerColor(128, 128, Color.red);
            CollectionAssert.AreEqual(new[] { 15 }, StoredChunks(grid));
            Assert.AreEqual((Color)(Color32)Color.red, grid.GetCornerColor(128, 128));
        }

        [Test]
        public void BlankCornersReadWhiteAndOutsideCornersAreRejected()
        {
            var grid = new sp2dVertexColorGrid(64, 64, 32, 32);
            Assert.AreEqual(Color.white, grid.GetCornerColor(5, 5));
            LogCapture.Start();
            grid.SetCornerColor(65, 0, Color.red);
            grid.SetCornerColor(-1, 3, Color.red);
            StringAssert.Contains("outside the grid", LogCapture.Stop());
            Assert.IsTrue(grid.IsEmpty());
            Assert.AreEqual(Color.white, grid.GetCornerColor(65, 0));
        }

        [Test]
        public void BlendedColorInterpolatesTheFourCorners()
        {
            sp2dTileMapComponent map = MakeMap(128, 128, 32);
            Assert.AreEqual(Color.white, map.BlendedColorAt(new Vector3(0.5f, 0.5f, 0)));
            map.vertexColors.SetCornerColor(0, 0, Color.black);
            Assert.AreEqual(1, map.vertexColors.CountStoredChunks());
            AreNear(new Color(0.75f, 0.75f, 0.75f, 1), map.BlendedColorAt(new Vector3(0.5f, 0.5f, 0)), 1e-5f, "blend");
            AreNear(Color.white, map.BlendedColorAt(new Vector3(-3, 0.5f, 0)), 0, "outside");
            AreNear(Color.white, map.BlendedColorAt(new Vector3(float.NaN, 0.5f, 0)), 0, "NaN");
        }

        [Test]
        public void ResetAllMakesEveryCornerTheNewBlank()
        {
            var grid = new sp2dVertexColorGrid(64, 64, 32, 32);
            grid.SetCornerColor(3, 3, Color.red);
            grid.SetCornerColor(40, 40, Color.blue);
            var k = new Color(0.2f, 0.4f, 0.6f, 1);
            grid.ResetAll(k);
            Assert.AreEqual(0, grid.CountStoredChunks());
            Assert.AreEqual(k, grid.GetCornerColor(3, 3));
            Assert.AreEqual(k, grid.GetCornerColor(40, 40));
        }

        [Test]
        public void ChannelsClampAtOne()
        {
            var grid = new sp2dVertexColorGrid(64, 64, 32, 32);
            grid.SetCornerColor(1, 1, new Color(2, 0.5f, -1, 1));
            Color c = grid.GetCornerColor(1, 1);
            Assert.AreEqual(1f, c.r);
            Assert.AreEqual(0f, c.b);
        }
    }
}
