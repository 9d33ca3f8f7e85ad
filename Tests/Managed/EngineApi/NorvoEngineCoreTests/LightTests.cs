using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class LightTests : SceneFixture
    {
        Light MakeLight(string name)
        {
            return (Light)Make(name).AddComponent(typeof(Light));
        }

        [Test]
        public void ALightWithoutNativeSideRaises()
        {
            var light = new Light();
            Assert.Throws<System.NullReferenceException>(() => { float value = light.intensity; });
            Assert.Throws<System.NullReferenceException>(() => light.range = 2.0f);
            Assert.Throws<System.NullReferenceException>(() => { Color value = light.color; });
            Assert.Throws<System.NullReferenceException>(() => light.renderMode = LightRenderMode.ForceVertex);
            var thrown = Assert.Throws<System.ArgumentException>(() => light.renderMode = (LightRenderMode)3);
            StringAssert.Contains("Invalid value for renderMode", thrown.Message);
        }

        [TestCase(10f, 8f)]
        [TestCase(-1f, 0f)]
        [TestCase(2.5f, 2.5f)]
        public void IntensityIsClampedToZeroToEight(float set, float readBack)
        {
            Light light = MakeLight("lamp");
            light.intensity = set;
            Assert.AreEqual(readBack, light.intensity);
        }

        [Test]
        public void SettingsReadBackAndRangesAndModesAreChecked()
        {
            Light light = MakeLight("lamp");
            light.type = LightType.Spot;
            light.color = new Color(0.25f, 0.5f, 1, 1);
            light.range = -5;
            light.spotAngle = 40;
            light.shadowBias = 0.2f;
            light.renderMode = LightRenderMode.ForceVertex;
            Assert.AreEqual(LightType.Spot, light.type);
            Assert.AreEqual(new Color(0.25f, 0.5f, 1, 1), light.color);
            Assert.AreEqual(0, light.range);
            Assert.AreEqual(40, light.spotAngle);
            Assert.AreEqual(0.2f, light.shadowBias);
            Assert.AreEqual(LightRenderMode.ForceVertex, light.renderMode);
            Assert.Throws<System.ArgumentException>(() => light.renderMode = (LightRenderMode)3);
            Assert.AreEqual(LightRenderMode.ForceVertex, light.renderMode);
            Assert.IsNull(light.cookie);
        }

        [Test]
        public void ActiveLightsAreFoundByTypeAndLayer()
        {
            Light light = MakeLight("top layer");
            light.type = LightType.Point;
            light.cullingMask = unchecked((int)0x80000000);
            CollectionAssert.Contains(Light.GetLights(LightType.Point, 31), light);
            CollectionAssert.DoesNotContain(Light.GetLights(LightType.Point, 30), light);
            Assert.AreEqual(0, Light.GetLights(LightType.Point, 32).Length);
            CollectionAssert.DoesNotContain(Light.GetLights(LightType.Spot, 31), light);
        }

        [Test]
        public void ThePixelLightCountIsTheQualityLevels()
        {
            int before = Light.pixelLightCount;
            try
            {
                Light.pixelLightCount = before + 1;
                Assert.AreEqual(before + 1, Light.pixelLightCount);
            }
            finally
            {
                Light.pixelLightCount = before;
            }
        }
    }
}
