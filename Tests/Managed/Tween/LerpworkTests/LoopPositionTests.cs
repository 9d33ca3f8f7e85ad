using NUnit.Framework;

namespace NorvoTests
{
    // The loop count and the position in the loop far from the first loop, where a float ratio and a
    // double remainder are easiest to get wrong: the counts follow the boundary rule (whole loops, unless
    // within 1e-7 loops below the next), the position is the floating-point remainder in double.
    [TestFixture]
    public class LoopPositionTests
    {
        [TearDown]
        public void ResetLibrary() { Lerpwork.ResetLibrary(); }

        // Ratios of full elapsed to a duration of 1: the next float above a whole number, the float below
        // a boundary but beyond the tolerance, whole numbers past float's integer grid, beyond 32 bits and
        // below 0 (the ceiling of -0.5 is 0, which lies 0.5 above it: one less).
        [TestCase(1.0000001f, 1)]
        [TestCase(3.9999998f, 3)]
        [TestCase(16777216f, 16777216)]
        [TestCase(1e9f, 1000000000)]
        [TestCase(-0.5f, -1)]
        public void CompletedLoopsFollowTheBoundaryRule(float ratio, int completed)
        {
            TestTween tween = new TestTween("t", 1f);
            tween.loops = -1;
            tween.m_FullElapsed = ratio;
            tween.SetLoops();
            Assert.AreEqual(completed, tween.completedLoops);
        }

        // Full times many loops in, on and beside loop boundaries of durations that floats do not hold
        // exactly, and past 2^29 and 2^31 loops.
        [TestCase(0.3f, 1000.1f)]
        [TestCase(0.1f, 30.000002f)]
        [TestCase(0.1f, 29.999998f)]
        [TestCase(0.25f, 1000f)]
        [TestCase(1f / 3f, 12345.678f)]
        [TestCase(0.016666668f, 86399.99f)]
        [TestCase(2f, 8388607.5f)]
        [TestCase(0.001f, 1000000f)]
        [TestCase(1e-6f, 1e4f)]
        public void AnEndlessTweenFarInTakesTheRemainderAsItsPosition(float duration, float fullElapsed)
        {
            TestTween tween = new TestTween("t", duration);
            tween.loops = -1;
            tween.m_FullElapsed = fullElapsed;
            tween.SetLoops();
            tween.SetElapsed();
            float expected = (float)((double)fullElapsed % duration);
            Assert.AreEqual(System.BitConverter.DoubleToInt64Bits(expected),
                            System.BitConverter.DoubleToInt64Bits(tween.elapsed), "position " + tween.elapsed +
                            " for " + expected);
        }
    }
}
