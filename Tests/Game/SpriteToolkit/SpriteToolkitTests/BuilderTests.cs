using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    [TestFixture]
    public class BuilderTests : ToolkitFixture
    {
        Texture2D texture;

        [SetUp]
        public void MakeTexture() { texture = new Texture2D(128, 64); }

        [TearDown]
        public void DestroyMadeCollections()
        {
            foreach (Object found in Object.FindObjectsOfType(typeof(sp2dSpriteCollectionData)))
                Object.DestroyImmediate(((Component)found).gameObject);
            Object.DestroyImmediate(texture);
        }

        // 100 pixels per meter: 0.01 units a pixel.
        static readonly sp2dCollectionSizeSettings kSize = sp2dCollectionSizeSettings.FromPixelsPerMeter(100);

        [Test]
        public void ASingleRegionMakesOneCentredQuad()
        {
            sp2dSpriteCollectionData collection = sp2dRuntimeCollectionBuilder.CreateFromTexture(
                texture, kSize, new Rect(0, 0, 64, 32), new Vector2(32, 16));
            Assert.IsTrue(collection.managed);
            Assert.AreEqual(3, collection.version);
            Assert.AreEqual(1, collection.definitions.Length);
            // The test host compiles no shaders, so the material's texture is not read back here.
            Assert.IsNotNull(collection.primaryMaterial.shader, "the sprite shader is found by name");
            Assert.AreSame(texture, collection.sourceTextures[0]);
            sp2dSpriteDefinition definition = collection.definitions[0];
            Vector3[] positions = { new Vector3(-0.32f, -0.16f, 0), new Vector3(0.32f, -0.16f, 0),
                                    new Vector3(-0.32f, 0.16f, 0), new Vector3(0.32f, 0.16f, 0) };
            Vector2[] uvs = { new Vector2(0.001f / 128, 1 - 32.001f / 64), new Vector2(63.999f / 128, 1 - 32.001f / 64),
                              new Vector2(0.001f / 128, 1 + 0.001f / 64), new Vector2(63.999f / 128, 1 + 0.001f / 64) };
            for (int i = 0; i < 4; ++i)
            {
                AreNear(positions[i], definition.positions[i], 1e-6f, "vertex " + i);
                AreNear(uvs[i], definition.uvs[i], 1e-6f, "uv " + i);
            }
            AreNear(Vector3.zero, definition.bounds[0], 1e-6f, "bounds centre");
            AreNear(new Vector3(0.64f, 0.32f, 0), definition.bounds[1], 1e-6f, "bounds size");
            AreNear(new Vector2(0.01f, 0.01f), definition.texelSize, 1e-7f, "texel size");
            Assert.AreSame(collection.primaryMaterial, definition.material);
            Assert.AreEqual(0, definition.colliderKind);
        }

        [Test]
        public void ARotatedRegionLiesAcross()
        {
            sp2dSpriteCollectionData collection = sp2dRuntimeCollectionBuilder.CreateFromTexture(
                texture, kSize, new Vector2(128, 64), new string[] { "turned" }, new Rect[] { new Rect(0, 0, 10, 20) },
                null, new Vector2[] { Vector2.zero }, new bool[] { true });
            sp2dSpriteDefinition definition = collection.definitions[0];
            Assert.AreEqual(2, definition.atlasRotation);
            Vector3 size = definition.positions[3] - definition.positions[0];
            AreNear(new Vector3(0.2f, 0.1f, 0), size, 1e-6f, "quad size");
            // The default trimmed rectangle (0, 0, 20, 10) frames the bounds.
            AreNear(new Vector3(0.2f, 0.1f, 0), definition.untrimmedBounds[1], 1e-6f, "frame size");
            AreNear(new Vector3(0.1f, -0.05f, 0), definition.untrimmedBounds[0], 1e-6f, "frame centre");
        }

        const string kAtlas = "w 128\nh 64\ni ignored\n~\n" +
                              "n first\ns 0 0 16 8\n~\n" +
                              "n second\nr 2\n~\n" +
                              "n third\nr 1\ns 32 0 10 20\no 1 2 24 12\n~\n" +
                              "n dangling\n";

        [Test]
        public void AtlasTextEntriesMakeDefinitions()
        {
            sp2dSpriteCollectionData collection = sp2dRuntimeCollectionBuilder.CreateFromAtlasText(kSize, kAtlas, texture);
            Assert.AreEqual(3, collection.definitions.Length, "the unclosed entry is dropped");
            Assert.AreEqual("second", collection.definitions[1].name);
            Assert.AreEqual(collection.definitions[0].uvs, collection.definitions[1].uvs, "no \"s\" repeats the region");
            Assert.AreEqual(0, collection.definitions[1].atlasRotation, "\"r\" 2 is upright");
            Assert.AreEqual(2, collection.definitions[2].atlasRotation);
            // Anchored at the centre of the trimmed frame (12, 6): the frame runs 24 x 12 pixels.
            AreNear(new Vector3(0.24f, 0.12f, 0), collection.definitions[2].untrimmedBounds[1], 1e-6f, "frame");
            AreNear(Vector3.zero, collection.definitions[2].untrimmedBounds[0], 1e-6f, "frame centre");
        }

        [TestCase("w 128\nh 64\n~\nn a\ns 0 0 x 8\n~\n", "'x' is not a whole number", TestName = "ANonIntegerFails")]
        [TestCase("w 128\nh 64\n~\nn a\ns 0 0 16\n~\n", "needs four numbers", TestName = "AShortRegionLineFails")]
        [TestCase("h 64\n~\nn a\ns 0 0 16 8\n~\n", "texture size 0 x 64 is empty", TestName = "NoWidthFails")]
        [TestCase("w 128\nh 64\n~\nn\n~\n", "has no value", TestName = "AKeyWithoutValueFails")]
        public void BadAtlasTextMakesNothing(string text, string message)
        {
            LogCapture.Start();
            Assert.IsNull(sp2dRuntimeCollectionBuilder.CreateFromAtlasText(kSize, text, texture));
            StringAssert.Contains(message, LogCapture.Stop());
            Assert.IsNull(Object.FindObjectOfType(typeof(sp2dSpriteCollectionData)), "nothing made");
        }

        [Test]
        public void FewerNamesThanRegionsMakeNothing()
        {
            LogCapture.Start();
            Assert.IsNull(sp2dRuntimeCollectionBuilder.CreateFromTexture(
                texture, kSize, new string[] { "one" }, new Rect[] { new Rect(0, 0, 1, 1), new Rect(1, 0, 1, 1) },
                new Vector2[] { Vector2.zero, Vector2.zero }));
            StringAssert.Contains("2 regions but fewer names", LogCapture.Stop());
            Assert.IsNull(Object.FindObjectOfType(typeof(sp2dSpriteCollectionData)));
        }

        [Test]
        public void ADestroyedParentCountsAsNone()
        {
            GameObject parent = Make("Parent");
            Object.DestroyImmediate(parent);
            sp2dSpriteCollectionData collection = sp2dRuntimeCollectionBuilder.CreateFromTexture(
                parent, texture, kSize, new Vector2(128, 64), new string[] { "a" }, new Rect[] { new Rect(0, 0, 4, 4) },
                null, new Vector2[] { Vector2.zero }, null);
            Assert.AreEqual(sp2dRuntimeCollectionBuilder.kObjectName, collection.gameObject.name);
        }
    }
}
