using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class SceneSettingsTests
    {
        [Test]
        public void RenderSettingsReadBack()
        {
            bool fog = RenderSettings.fog;
            Color ambient = RenderSettings.ambientLight;
            try
            {
                RenderSettings.fog = true;
                RenderSettings.fogMode = FogMode.Linear;
                RenderSettings.fogStartDistance = 5;
                RenderSettings.fogEndDistance = 50;
                RenderSettings.fogColor = new Color(0.5f, 0.25f, 1, 1);
                RenderSettings.ambientLight = new Color(0.1f, 0.2f, 0.3f, 1);
                RenderSettings.haloStrength = 0.75f;
                Assert.IsTrue(RenderSettings.fog);
                Assert.AreEqual(FogMode.Linear, RenderSettings.fogMode);
                Assert.AreEqual(5, RenderSettings.fogStartDistance);
                Assert.AreEqual(50, RenderSettings.fogEndDistance);
                Assert.AreEqual(new Color(0.5f, 0.25f, 1, 1), RenderSettings.fogColor);
                Assert.AreEqual(new Color(0.1f, 0.2f, 0.3f, 1), RenderSettings.ambientLight);
                Assert.AreEqual(0.75f, RenderSettings.haloStrength);

                var sky = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
                RenderSettings.skybox = sky;
                Assert.AreEqual(sky, RenderSettings.skybox);
                RenderSettings.skybox = null;
                Assert.IsNull(RenderSettings.skybox);
            }
            finally
            {
                RenderSettings.fog = fog;
                RenderSettings.ambientLight = ambient;
            }
        }

        [Test]
        public void LightmapsAreReplacedWholeAndANullEntryChangesNothing()
        {
            var far = new Texture2D(4, 4);
            var near = new Texture2D(4, 4);
            var entry = new LightmapData { lightmap = far };
            var second = new LightmapData { lightmapAlias = near };
            LightmapSettings.lightmaps = new[] { entry, second };
            LightmapData[] read = LightmapSettings.lightmaps;
            Assert.AreEqual(2, read.Length);
            Assert.AreEqual(far, read[0].lightmap);
            Assert.AreEqual(far, read[0].lightmapAlias);
            Assert.IsNull(read[0].indirectLightmap);
            Assert.AreEqual(near, read[1].lightmap, "the second name writes the first field");
            Assert.IsNull(read[1].indirectLightmap);

            var thrown = Assert.Throws<System.NullReferenceException>(
                () => LightmapSettings.lightmaps = new[] { new LightmapData(), null });
            Assert.AreEqual("Element 1 is null", thrown.Message);
            Assert.AreEqual(2, LightmapSettings.lightmaps.Length);

            LightmapSettings.lightmaps = null;
            Assert.AreEqual(0, LightmapSettings.lightmaps.Length);
        }

        [TestCase(-1)]
        [TestCase(4)]
        public void ALightmapsModeOutsideTheKnownOnesRaises(int mode)
        {
            LightmapsMode before = LightmapSettings.lightmapsMode;
            var thrown = Assert.Throws<System.ArgumentException>(() => LightmapSettings.lightmapsMode = (LightmapsMode)mode);
            Assert.AreEqual("Invalid value for lightmapsmode", thrown.Message);
            Assert.AreEqual(before, LightmapSettings.lightmapsMode);
            LightmapSettings.lightmapsMode = LightmapsMode.Dual;
            Assert.AreEqual(LightmapsMode.Dual, LightmapSettings.lightmapsMode);
            LightmapSettings.lightmapsMode = before;
        }
    }
}
