using System.Runtime.CompilerServices;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    static class LightProbeSets
    {
        // Probes at (0,0,0), (1,0,0), (0,1,0), (0,0,1), every coefficient of probe p being p + 1; one
        // inner cell and one outer cell.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern LightProbes MakeTetrahedron();
    }

    [TestFixture]
    public class LightProbesTests
    {
        [Test]
        public void ASetReportsItsProbesAndCells()
        {
            LightProbes probes = LightProbeSets.MakeTetrahedron();
            Assert.AreEqual(4, probes.count);
            Assert.AreEqual(2, probes.cellCount);
            Assert.AreEqual(new Vector3(0, 1, 0), probes.positions[2]);
            float[] coefficients = probes.coefficients;
            Assert.AreEqual(4 * 27, coefficients.Length);
            Assert.AreEqual(1, coefficients[0]);
            Assert.AreEqual(4, coefficients[3 * 27 + 26]);
        }

        [Test]
        public void APositionBlendsTheCornersOfItsCell()
        {
            LightProbes probes = LightProbeSets.MakeTetrahedron();
            var blended = new float[27];
            // Weights 0.4, 0.1, 0.2, 0.3 for corners 0..3: 0.4 + 0.2 + 0.6 + 1.2.
            probes.GetInterpolatedLightProbe(new Vector3(0.1f, 0.2f, 0.3f), null, blended);
            foreach (float value in blended)
                Assert.AreEqual(2.4f, value, 1e-4f);

            var owner = new GameObject("probed");
            try
            {
                var renderer = (Renderer)owner.AddComponent(typeof(SpriteRenderer));
                probes.GetInterpolatedLightProbe(new Vector3(0.1f, 0.2f, 0.3f), renderer, blended);
                Assert.AreEqual(2.4f, blended[26], 1e-4f, "the renderer only remembers the cell");
            }
            finally
            {
                Object.DestroyImmediate(owner);
            }
        }

        [Test]
        public void CoefficientArraysOfTheWrongLengthRaise()
        {
            LightProbes probes = LightProbeSets.MakeTetrahedron();
            var thrown = Assert.Throws<System.ArgumentException>(
                () => probes.GetInterpolatedLightProbe(Vector3.zero, null, new float[26]));
            StringAssert.Contains("Coefficients array must have 9*3 elements", thrown.Message);
            thrown = Assert.Throws<System.ArgumentException>(() => probes.coefficients = new float[27]);
            StringAssert.Contains("Coefficients array must have probeCount*9*3 elements", thrown.Message);
            Assert.AreEqual(1, probes.coefficients[0], "kept");

            var replaced = new float[4 * 27];
            replaced[5] = 9;
            probes.coefficients = replaced;
            Assert.AreEqual(9, probes.coefficients[5]);
        }

        [Test]
        public void TheScenesSettingsNameTheProbesInUse()
        {
            Assert.IsNull(LightmapSettings.lightProbes);
            LightProbes probes = LightProbeSets.MakeTetrahedron();
            LightmapSettings.lightProbes = probes;
            try
            {
                Assert.AreEqual(probes, LightmapSettings.lightProbes);
                Assert.AreEqual(4, LightmapSettings.lightProbes.count);
            }
            finally
            {
                LightmapSettings.lightProbes = null;
            }
            Assert.IsNull(LightmapSettings.lightProbes);
        }
    }
}
