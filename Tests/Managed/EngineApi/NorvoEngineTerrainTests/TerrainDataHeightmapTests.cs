using System;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class TerrainDataHeightmapTests : SceneFixture
    {
        const string OutOfBounds = "Trying to access out-of-bounds terrain height information.";

        static float[,] Filled(int height, int width, float value)
        {
            float[,] heights = new float[height, width];
            for (int y = 0; y < height; y++)
                for (int x = 0; x < width; x++)
                    heights[y, x] = value;
            return heights;
        }

        [Test]
        public void ANewAssetHasTheSmallestHeightmap()
        {
            TerrainData data = new TerrainData();
            Assert.AreEqual(33, data.heightmapWidth);
            Assert.AreEqual(33, data.heightmapHeight);
        }

        [Test]
        public void TheWholeMapReadsAndOneMoreColumnRaises()
        {
            TerrainData data = TerrainTestData.Make();
            Assert.AreEqual(data.heightmapWidth, data.heightmapResolution);
            float[,] all = data.GetHeights(0, 0, 33, 33);
            Assert.AreEqual(33, all.GetLength(0));
            Assert.AreEqual(33, all.GetLength(1));
            ArgumentException error = Assert.Throws<ArgumentException>(() => data.GetHeights(0, 0, 34, 33));
            Assert.AreEqual(OutOfBounds, error.Message);
        }

        [TestCase(-1, 0, 4, 4)]
        [TestCase(0, -1, 4, 4)]
        [TestCase(0, 0, -2, 4)]
        [TestCase(0, 0, 4, -2)]
        [TestCase(30, 0, 4, 4)]
        [TestCase(0, 30, 4, 4)]
        public void ARectangleOutsideTheMapOrWithANegativeSizeIsRefused(int x, int y, int width, int height)
        {
            TerrainData data = TerrainTestData.Make();
            Assert.Throws<ArgumentException>(() => data.GetHeights(x, y, width, height));
        }

        [Test]
        public void HeightsWrittenAreReadBackAndSampled()
        {
            TerrainData data = TerrainTestData.Make();
            data.SetHeights(4, 8, Filled(3, 2, 0.5f));
            float[,] block = data.GetHeights(4, 8, 2, 3);
            Assert.AreEqual(0.5f, block[2, 1], 1e-4f);
            Assert.AreEqual(5f, data.GetHeight(5, 10), 1e-3f);
            Assert.AreEqual(0f, data.GetHeight(6, 10), 1e-3f);
        }

        [Test]
        public void SetHeightsChecksTheBlockAgainstTheMap()
        {
            TerrainData data = TerrainTestData.Make();
            data.SetHeights(0, 0, Filled(33, 33, 0.25f));
            Assert.AreEqual(0.25f, data.GetHeights(32, 32, 1, 1)[0, 0], 1e-4f);
            ArgumentException error =
                Assert.Throws<ArgumentException>(() => data.SetHeights(1, 0, Filled(33, 33, 0.75f)));
            StringAssert.Contains("34x33", error.Message);
            StringAssert.Contains("33x33", error.Message);
            Assert.AreEqual(0.25f, data.GetHeights(32, 32, 1, 1)[0, 0], 1e-4f);
            Assert.Throws<NullReferenceException>(() => data.SetHeights(0, 0, null));
        }

        // A block past any of the map's four sides is refused with the sizes it asked for.
        [TestCase(1, 0, 33, 33, "34x33")]
        [TestCase(0, 1, 33, 33, "33x34")]
        [TestCase(0, 31, 2, 3, "2x34")]
        [TestCase(-1, 0, 2, 2, "1x2")]
        [TestCase(0, -1, 2, 2, "2x1")]
        public void SetHeightsRefusesABlockOutsideTheMap(int xBase, int yBase, int width, int height, string asked)
        {
            TerrainData data = TerrainTestData.Make();
            ArgumentException error =
                Assert.Throws<ArgumentException>(() => data.SetHeights(xBase, yBase, Filled(height, width, 0.75f)));
            StringAssert.Contains("Setting up to " + asked + " while map size is 33x33", error.Message);
            foreach (float h in data.GetHeights(0, 0, 33, 33))
                Assert.AreEqual(0f, h);
        }

        [Test]
        public void TheInternalWritersRefuseABadRectangleOrAShortArrayAndWriteNothing()
        {
            TerrainData data = TerrainTestData.Make();
            foreach (string writer in new[] { "Internal_SetHeights", "Internal_SetHeightsDelayLOD" })
            {
                Assert.Throws<ArgumentException>(
                    () => TerrainTestData.CallPrivate(data, writer, 1, 0, 33, 33, Filled(33, 33, 1f)), writer);
                Assert.Throws<ArgumentException>(
                    () => TerrainTestData.CallPrivate(data, writer, 0, 0, 10, 10, Filled(2, 2, 1f)), writer);
                Assert.Throws<ArgumentException>(
                    () => TerrainTestData.CallPrivate(data, writer, 0, 0, -1, 2, Filled(2, 2, 1f)), writer);
                Assert.Throws<ArgumentException>(() => TerrainTestData.CallPrivate(data, writer, 0, 0, 2, 2, null), writer);
            }
            Assert.Throws<ArgumentException>(() => data.SetHeightsDelayLOD(32, 32, Filled(2, 2, 1f)));
            float[,] all = data.GetHeights(0, 0, 33, 33);
            foreach (float height in all)
                Assert.AreEqual(0f, height);
        }

        [Test]
        public void TheThreeDetailSizesAgree()
        {
            TerrainData data = TerrainTestData.Make();
            foreach (int resolution in new[] { 0, 64, 100 })
            {
                data.SetDetailResolution(resolution, 8);
                Assert.AreEqual(data.detailResolution, data.detailWidth);
                Assert.AreEqual(data.detailResolution, data.detailHeight);
            }
            Assert.AreEqual(96, data.detailResolution); // 100 cells in patches of 8: 12 whole patches
            Assert.AreEqual(8, data.detailResolutionPerPatch);
        }

        [Test]
        public void ADetailLayerRoundTripsAndAShortArrayIsRefused()
        {
            TerrainData data = TerrainTestData.Make();
            data.SetDetailResolution(32, 8);
            data.detailPrototypes = new[] { new DetailPrototype() };
            int[,] counts = new int[2, 3] { { 1, 2, 3 }, { 4, 5, 6 } };
            data.SetDetailLayer(5, 9, 0, counts);
            CollectionAssert.AreEqual(counts, data.GetDetailLayer(5, 9, 3, 2, 0));
            CollectionAssert.AreEqual(new[] { 0 }, data.GetSupportedLayers(0, 0, 32, 32));
            Assert.Throws<ArgumentException>(() => TerrainTestData.CallPrivate(data, "Internal_SetDetailLayer", 0, 0, 8, 8, 0,
                                                                new int[2, 2]));
            CollectionAssert.AreEqual(counts, data.GetDetailLayer(5, 9, 3, 2, 0));
        }

        [Test]
        public void DetailPrototypesCopyTheirFieldsAndNullClearsThem()
        {
            TerrainData data = TerrainTestData.Make();
            DetailPrototype grass = new DetailPrototype();
            grass.minWidth = 0.5f;
            grass.maxHeight = 3f;
            grass.healthyColor = new Color(0.1f, 0.2f, 0.3f, 1f);
            grass.renderMode = DetailRenderMode.GrassBillboard;
            data.detailPrototypes = new[] { grass, new DetailPrototype() };
            DetailPrototype[] read = data.detailPrototypes;
            Assert.AreEqual(2, read.Length);
            Assert.AreEqual(0.5f, read[0].minWidth);
            Assert.AreEqual(3f, read[0].maxHeight);
            Assert.AreEqual(new Color(0.1f, 0.2f, 0.3f, 1f), read[0].healthyColor);
            Assert.AreEqual(DetailRenderMode.GrassBillboard, read[0].renderMode);
            Assert.AreEqual(DetailRenderMode.Grass, read[1].renderMode);

            GameObject user = Make("User");
            TerrainChangeRecorder recorder = user.AddComponent<TerrainChangeRecorder>();
            data.AddUser(user);
            data.detailPrototypes = null;
            Assert.AreEqual(0, data.detailPrototypes.Length);
            Assert.AreEqual(1, recorder.notices.Count); // the renderers are flushed for the new prototypes
        }

        [Test]
        public void ANullDetailPrototypeIsNamedAndChangesNothing()
        {
            TerrainData data = TerrainTestData.Make();
            data.detailPrototypes = new[] { new DetailPrototype() };
            NullReferenceException error = Assert.Throws<NullReferenceException>(
                () => data.detailPrototypes = new[] { new DetailPrototype(), new DetailPrototype(), null });
            Assert.AreEqual("Element 2 is null", error.Message);
            Assert.AreEqual(1, data.detailPrototypes.Length);
        }

        [Test]
        public void WithoutADetailResolutionTheLayersAreEmptyAndTheErrorIsLoggedTwice()
        {
            TerrainData data = TerrainTestData.Make();
            LogCapture.Start();
            int[] layers = data.GetSupportedLayers(0, 0, 16, 16);
            string log = LogCapture.Stop();
            Assert.AreEqual(0, layers.Length);
            Assert.AreEqual(2, log.Split(new[] { "Terrain has zero detail resolution" }, StringSplitOptions.None).Length - 1,
                            log);
        }

        [Test]
        public void GrassSettingsAreKept()
        {
            TerrainData data = TerrainTestData.Make();
            data.wavingGrassStrength = 0.25f;
            data.wavingGrassAmount = 0.75f;
            data.wavingGrassSpeed = 2f;
            data.wavingGrassTint = new Color(0.1f, 0.2f, 0.3f, 0.4f);
            Assert.AreEqual(0.25f, data.wavingGrassStrength);
            Assert.AreEqual(0.75f, data.wavingGrassAmount);
            Assert.AreEqual(2f, data.wavingGrassSpeed);
            Assert.AreEqual(new Color(0.1f, 0.2f, 0.3f, 0.4f), data.wavingGrassTint);
        }

        [Test]
        public void UsersAreAddedAndRemoved()
        {
            TerrainData data = TerrainTestData.Make();
            GameObject user = Make("User");
            Assert.IsFalse(data.HasUser(user));
            data.AddUser(user);
            Assert.IsTrue(data.HasUser(user));
            data.RemoveUser(user);
            Assert.IsFalse(data.HasUser(user));
        }

        [Test]
        public void ADestroyedAssetRaisesNullReference()
        {
            TerrainData data = TerrainTestData.Make();
            NorvoEngine.Object.DestroyImmediate(data);
            Assert.Throws<NullReferenceException>(() => { int width = data.heightmapWidth; });
            Assert.Throws<NullReferenceException>(() => data.GetHeights(0, 0, 1, 1));
            Assert.Throws<NullReferenceException>(() => { TreeInstance[] trees = data.treeInstances; });
            Assert.Throws<NullReferenceException>(() => data.GetAlphamaps(0, 0, 1, 1));
        }
    }
}
