using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class LineTrailWindTests : SceneFixture
    {
        [Test]
        public void LinePointsOutsideTheCountAndNegativeCountsAreReported()
        {
            var line = Make("Line").AddComponent<LineRenderer>();
            LogCapture.Start();
            line.SetVertexCount(2);
            line.SetPosition(1, new Vector3(1, 2, 3));
            line.SetWidth(0.5f, 0.25f);
            line.SetColors(Color.red, Color.blue);
            Assert.AreEqual("", LogCapture.Stop());

            LogCapture.Start();
            line.SetPosition(2, Vector3.one);
            line.SetPosition(-1, Vector3.one);
            line.SetVertexCount(-4);
            string log = LogCapture.Stop();
            StringAssert.Contains("LineRenderer.SetPosition index out of bounds!", log);
            StringAssert.Contains("LineRenderer.SetVertexCount: Vertex count can't be set to negative value!", log);
            // The negative count became 0: no point is left to set.
            LogCapture.Start();
            line.SetPosition(0, Vector3.one);
            StringAssert.Contains("LineRenderer.SetPosition index out of bounds!", LogCapture.Stop());
        }

        [Test]
        public void LineAndTrailSettingsReadBack()
        {
            var line = Make("Line").AddComponent<LineRenderer>();
            line.useWorldSpace = false;
            Assert.IsFalse(line.useWorldSpace);

            var trail = Make("Trail").AddComponent<TrailRenderer>();
            trail.time = 2.5f;
            trail.startWidth = 0.75f;
            trail.endWidth = 0.125f;
            trail.autodestruct = true;
            Assert.AreEqual(2.5f, trail.time);
            Assert.AreEqual(0.75f, trail.startWidth);
            Assert.AreEqual(0.125f, trail.endWidth);
            Assert.IsTrue(trail.autodestruct);
        }

        [Test]
        public void AWindZoneStartsWithItsDefaultsAndKeepsWhatIsSet()
        {
            var zone = Make("Wind").AddComponent<WindZone>();
            Assert.AreEqual(0, zone.mode);
            Assert.AreEqual(20.0f, zone.radius);
            Assert.AreEqual(1.0f, zone.windMain);
            Assert.AreEqual(1.0f, zone.windTurbulence);
            Assert.AreEqual(0.5f, zone.windPulseMagnitude);
            Assert.AreEqual(0.01f, zone.windPulseFrequency);
            zone.mode = 1;
            zone.radius = 4.0f;
            zone.windPulseFrequency = 0.25f;
            Assert.AreEqual(1, zone.mode);
            Assert.AreEqual(4.0f, zone.radius);
            Assert.AreEqual(0.25f, zone.windPulseFrequency);
        }

        [Test]
        public void GoneComponentsRaiseNullReference()
        {
            var line = Make("Line").AddComponent<LineRenderer>();
            var trail = Make("Trail").AddComponent<TrailRenderer>();
            var zone = Make("Wind").AddComponent<WindZone>();
            NorvoEngine.Object.DestroyImmediate(line);
            NorvoEngine.Object.DestroyImmediate(trail);
            NorvoEngine.Object.DestroyImmediate(zone);
            Assert.Throws<System.NullReferenceException>(() => line.SetVertexCount(2));
            Assert.Throws<System.NullReferenceException>(() => { var t = trail.time; });
            Assert.Throws<System.NullReferenceException>(() => zone.radius = 1);
        }
    }
}
