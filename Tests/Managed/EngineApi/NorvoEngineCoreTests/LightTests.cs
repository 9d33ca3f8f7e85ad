using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The engine has no light component yet: lights answer as destroyed ones.
    [TestFixture]
    public class LightTests
    {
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

        [Test]
        public void NoLightIsActiveAndThePixelLightCountIsTheQualityLevels()
        {
            Light[] lights = Light.GetLights(LightType.Point, 0);
            Assert.IsNotNull(lights);
            Assert.AreEqual(0, lights.Length);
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
