using System;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class TerrainDataTreeSplatTests : SceneFixture
    {
        static SplatPrototype Splat(float tile)
        {
            SplatPrototype splat = new SplatPrototype();
            splat.tileSize = new Vector2(tile, tile);
            return splat;
        }

        static TreeInstance Tree(float x, float z, int index)
        {
            TreeInstance tree = new TreeInstance();
            tree.position = new Vector3(x, 0.25f, z);
            tree.widthScale = 1.5f;
            tree.heightScale = 2.25f;
            tree.color = new Color(1f, 0.5f, 0f, 1f);
            tree.lightmapColor = new Color(0.2f, 0.4f, 0.6f, 0.8f);
            tree.index = index;
            tree.temporaryDistance = 7.5f;
            return tree;
        }

        TreePrototype TreeKind()
        {
            GameObject prefab = GameObject.CreatePrimitive(PrimitiveType.Cube);
            prefab.name = "Tree Prefab";
            TreePrototype kind = new TreePrototype();
            kind.prefab = prefab;
            kind.bendFactor = 0.5f;
            return kind;
        }

        [Test]
        public void AnAssetWithoutTreesAnswersAnEmptyArray()
        {
            TerrainData data = TerrainTestData.Make();
            Assert.AreEqual(0, data.treeInstances.Length);
            Assert.IsFalse(data.HasTreeInstances());
            Assert.Throws<NullReferenceException>(() => data.treeInstances = null);
        }

        [Test]
        public void TreeRecordsRoundTripByteForByte()
        {
            TerrainData data = TerrainTestData.Make();
            LogCapture.Start();
            data.treePrototypes = new[] { TreeKind() };
            TreeInstance[] written = { Tree(0.25f, 0.5f, 0), Tree(0.75f, 0.125f, 0) };
            data.treeInstances = written;
            LogCapture.Stop();
            Assert.IsTrue(data.HasTreeInstances());
            TreeInstance[] read = data.treeInstances;
            Assert.AreEqual(2, read.Length);
            for (int i = 0; i < 2; i++)
            {
                Assert.AreEqual(written[i].position, read[i].position);
                Assert.AreEqual(written[i].widthScale, read[i].widthScale);
                Assert.AreEqual(written[i].heightScale, read[i].heightScale);
                Assert.AreEqual((Color32)written[i].color, (Color32)read[i].color);
                Assert.AreEqual((Color32)written[i].lightmapColor, (Color32)read[i].lightmapColor);
                Assert.AreEqual(written[i].index, read[i].index);
                Assert.AreEqual(written[i].temporaryDistance, read[i].temporaryDistance);
            }
        }

        [Test]
        public void TreesAreAddedAndRemovedAroundAPoint()
        {
            TerrainData data = TerrainTestData.Make();
            LogCapture.Start();
            data.treePrototypes = new[] { TreeKind() };
            LogCapture.Stop();
            TreeInstance near = Tree(0.5f, 0.5f, 0);
            TreeInstance far = Tree(0.9f, 0.9f, 0);
            data.AddTree(ref near);
            data.AddTree(ref far);
            Assert.AreEqual(2, data.treeInstances.Length);
            Assert.AreEqual(1, data.RemoveTrees(new Vector2(0.5f, 0.5f), 0.1f, -1));
            Assert.AreEqual(0.9f, data.treeInstances[0].position.x, 1e-6f);
        }

        [Test]
        public void TreePrototypesCopyTheirFieldsAndANullElementIsNamed()
        {
            TerrainData data = TerrainTestData.Make();
            TreePrototype kind = TreeKind();
            LogCapture.Start();
            data.treePrototypes = new[] { kind };
            LogCapture.Stop();
            TreePrototype[] read = data.treePrototypes;
            Assert.AreEqual(1, read.Length);
            Assert.AreSame(kind.prefab, read[0].prefab);
            Assert.AreEqual(0.5f, read[0].bendFactor);
            NullReferenceException error =
                Assert.Throws<NullReferenceException>(() => data.treePrototypes = new[] { kind, null });
            Assert.AreEqual("Element 1 is null", error.Message);
            Assert.AreEqual(1, data.treePrototypes.Length);
        }

        [Test]
        public void TheThreeAlphamapSizesAgree()
        {
            TerrainData data = TerrainTestData.Make();
            foreach (int resolution in new[] { 64, 5, 4096 })
            {
                data.alphamapResolution = resolution;
                Assert.AreEqual(data.alphamapResolution, data.alphamapWidth);
                Assert.AreEqual(data.alphamapResolution, data.alphamapHeight);
            }
        }

        [Test]
        public void SplatPrototypesCopyTheirFieldsAndANullSecondIsNamedChangingNothing()
        {
            TerrainData data = TerrainTestData.Make();
            data.splatPrototypes = new[] { Splat(7) };
            NullReferenceException error =
                Assert.Throws<NullReferenceException>(() => data.splatPrototypes = new[] { Splat(3), null });
            Assert.AreEqual("Element 1 is null", error.Message);
            SplatPrototype[] read = data.splatPrototypes;
            Assert.AreEqual(1, read.Length);
            Assert.AreEqual(new Vector2(7, 7), read[0].tileSize);
            Assert.AreEqual(1, data.alphamapLayers);
            data.splatPrototypes = null;
            Assert.AreEqual(0, data.alphamapLayers);
        }

        [Test]
        public void AlphamapsRoundTripAndAnEmptyRectangleReadsEmpty()
        {
            TerrainData data = TerrainTestData.Make();
            data.alphamapResolution = 16;
            data.splatPrototypes = new[] { Splat(5), Splat(5) };
            float[,,] map = new float[2, 3, 2];
            for (int y = 0; y < 2; y++)
                for (int x = 0; x < 3; x++)
                {
                    map[y, x, 0] = 0.2f;
                    map[y, x, 1] = 0.8f;
                }
            data.SetAlphamaps(4, 6, map);
            float[,,] read = data.GetAlphamaps(4, 6, 3, 2);
            Assert.AreEqual(2, read.GetLength(2));
            Assert.AreEqual(0.8f, read[1, 2, 1], 1f / 255);
            Assert.AreEqual(1f, data.GetAlphamaps(0, 0, 1, 1)[0, 0, 0], 1f / 255);
            Assert.AreEqual(0, data.GetAlphamaps(0, 0, 0, 4).Length);
        }

        [TestCase(-1, 0, 1, 1)]
        [TestCase(0, -1, 1, 1)]
        [TestCase(0, 0, -1, 1)]
        [TestCase(0, 0, 1, -1)]
        public void ANegativeAlphamapRectangleIsRefused(int x, int y, int width, int height)
        {
            TerrainData data = TerrainTestData.Make();
            data.splatPrototypes = new[] { Splat(5) };
            ArgumentException error = Assert.Throws<ArgumentException>(() => data.GetAlphamaps(x, y, width, height));
            Assert.AreEqual("Invalid argument for GetAlphaMaps", error.Message);
        }

        [Test]
        public void AWrongLayerCountOrAShortArrayIsRefused()
        {
            TerrainData data = TerrainTestData.Make();
            data.alphamapResolution = 16;
            data.splatPrototypes = new[] { Splat(5), Splat(5), Splat(5) };
            Exception error = Assert.Throws<Exception>(() => data.SetAlphamaps(0, 0, new float[2, 2, 2]));
            StringAssert.Contains("3", error.Message);
            Assert.Throws<ArgumentException>(
                () => TerrainTestData.CallPrivate(data, "Internal_SetAlphamaps", 0, 0, 8, 8, new float[2, 2, 3]));
            Assert.AreEqual(1f, data.GetAlphamaps(7, 7, 1, 1)[0, 0, 0], 1f / 255);
        }

        [Test]
        public void AlphamapTexturesOutsideTheListAreNull()
        {
            TerrainData data = TerrainTestData.Make();
            data.splatPrototypes = new[] { Splat(5), Splat(5), Splat(5), Splat(5), Splat(5) };
            Assert.AreEqual(2, data.alphamapTextureCount);
            Texture2D[] textures = data.alphamapTextures;
            Assert.AreEqual(2, textures.Length);
            Assert.IsNotNull(textures[0]);
            Assert.IsNotNull(textures[1]);
            Assert.IsNull(data.GetAlphamapTexture(-1));
            Assert.IsNull(data.GetAlphamapTexture(2));
        }
    }
}
