using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class LightProbeGroupTests : SceneFixture
    {
        [Test]
        public void PositionsRoundTripAsNewArrays()
        {
            LightProbeGroup group = Make("Probes").AddComponent<LightProbeGroup>();
            Assert.AreEqual(0, group.probePositions.Length);
            Vector3[] given = { new Vector3(1, 2, 3), new Vector3(-4, 0, 0.5f) };
            group.probePositions = given;
            given[0] = Vector3.zero;
            Vector3[] read = group.probePositions;
            Assert.AreEqual(new[] { new Vector3(1, 2, 3), new Vector3(-4, 0, 0.5f) }, read);
            Assert.AreNotSame(read, group.probePositions);
            group.probePositions = null;
            Assert.AreEqual(0, group.probePositions.Length);
        }

        [Test]
        public void AGoneGroupReadsEmptyWithoutRaising()
        {
            LightProbeGroup group = Make("Probes").AddComponent<LightProbeGroup>();
            group.probePositions = new[] { Vector3.one };
            NorvoEngine.Object.DestroyImmediate(group);
            Assert.AreEqual(0, group.probePositions.Length);
            group.probePositions = new[] { Vector3.one };
        }
    }
}
