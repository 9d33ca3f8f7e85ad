using System.IO;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Every effect shader source the scenes can name compiles on the device, each pass of it.
    [TestFixture]
    public class ShaderSourceTests : EffectFixture
    {
        static string[] Sources()
        {
            string folder = System.Environment.GetEnvironmentVariable("NORVO_IMAGE_EFFECT_SHADERS");
            return folder == null ? new string[0] : Directory.GetFiles(folder, "*.shader");
        }

        [TestCaseSource("Sources")]
        public void TheShaderCompiles(string path)
        {
            LogCapture.Start();
            Shader shader = new Material(File.ReadAllText(path)).shader;
            string log = LogCapture.Stop();
            Assert.IsTrue(shader.isSupported, log);
            StringAssert.DoesNotContain("error", log.ToLowerInvariant());
        }

        [Test]
        public void TheSourcesAreThere() { Assert.Greater(Sources().Length, 0, "NORVO_IMAGE_EFFECT_SHADERS"); }
    }
}
