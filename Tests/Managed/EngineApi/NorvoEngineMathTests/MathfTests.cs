// Mathf: ordered comparisons, saturating conversions, damping, and the natively computed functions.
using System;
using NorvoEngine;
using NUnit.Framework;

namespace NorvoTests
{
    [TestFixture]
    public class MathfTests
    {
        [Test]
        public void MinMaxHandTheSecondArgumentOverForNaN()
        {
            Assert.AreEqual(3f, Mathf.Min(float.NaN, 3f));
            Assert.IsNaN(Mathf.Min(3f, float.NaN));
            Assert.AreEqual(3f, Mathf.Max(float.NaN, 3f));
            Assert.IsNaN(Mathf.Max(3f, float.NaN));
            Assert.AreEqual(0f, Mathf.Min(new float[0]));
            Assert.AreEqual(0, Mathf.Max(new int[0]));
            Assert.IsNaN(Mathf.Min(float.NaN, 1f, -1f));
            Assert.AreEqual(-2f, Mathf.Min(1f, float.NaN, -2f));
            Assert.Throws<NullReferenceException>(delegate { Mathf.Max((float[])null); });
        }

        [Test]
        public void SignClampAndLerpFollowTheirFirstTest()
        {
            Assert.AreEqual(1f, Mathf.Sign(-0f));
            Assert.AreEqual(-1f, Mathf.Sign(float.NaN));
            Assert.AreEqual(10f, Mathf.Clamp(5f, 10f, 0f));
            Assert.IsNaN(Mathf.Clamp(float.NaN, 0f, 1f));
            Assert.IsNaN(Mathf.Clamp01(float.NaN));
            Assert.AreEqual(10f, Mathf.Lerp(0f, 10f, 2f));
            Assert.AreEqual(0f, Mathf.Lerp(0f, 10f, -1f));
        }

        [TestCase(5f, 5f, 3f, 0f)]
        [TestCase(10f, 0f, 2.5f, 0.75f)]
        [TestCase(0f, 10f, -1f, 0f)]
        [TestCase(0f, 10f, 11f, 1f)]
        public void InverseLerp(float from, float to, float value, float expected)
        {
            Assert.AreEqual(expected, Mathf.InverseLerp(from, to, value));
        }

        [Test]
        public void AnglesAndRepeats()
        {
            Assert.AreEqual(-20f, Mathf.DeltaAngle(10f, 350f));
            Assert.AreEqual(180f, Mathf.DeltaAngle(0f, 180f));
            Assert.AreEqual(180f, Mathf.DeltaAngle(0f, 540f));
            Assert.AreEqual(2f, Mathf.Repeat(-1f, 3f));
            Assert.AreEqual(2f, Mathf.PingPong(4f, 3f));
            Assert.IsNaN(Mathf.Repeat(1f, 0f));
            Assert.IsNaN(Mathf.PingPong(1f, 0f));
            Assert.AreEqual(10f, Mathf.MoveTowards(0f, 10f, 20f));
            Assert.AreEqual(3f, Mathf.MoveTowards(0f, 10f, 3f));
            Assert.AreEqual(-3f, Mathf.MoveTowards(0f, 10f, -3f));
            Assert.AreEqual(7, Mathf.Abs(-7));
            Assert.Throws<OverflowException>(delegate { Mathf.Abs(int.MinValue); });
            Assert.AreEqual(-0.25f, Mathf.Gamma(-0.5f, 1f, 2f));
            Assert.AreEqual(3f, Mathf.Gamma(3f, 1f, 2f));
        }

        [TestCase(0f, 0f, true)]
        [TestCase(1f, 1.0000005f, true)]
        [TestCase(1f, 1.00001f, false)]
        [TestCase(float.NaN, float.NaN, false)]
        [TestCase(1e-38f, 5e-38f, true)]
        [TestCase(1e-38f, 1.1e-37f, false)]
        [TestCase(float.PositiveInfinity, float.PositiveInfinity, false)]
        public void Approximately(float a, float b, bool expected)
        {
            Assert.AreEqual(expected, Mathf.Approximately(a, b));
            Assert.AreEqual(expected, Mathf.Approximately(b, a));
        }

        [TestCase(3e9f, int.MaxValue, int.MaxValue, int.MaxValue)]
        [TestCase(-3e9f, int.MinValue, int.MinValue, int.MinValue)]
        [TestCase(float.NaN, 0, 0, 0)]
        [TestCase(float.PositiveInfinity, int.MaxValue, int.MaxValue, int.MaxValue)]
        [TestCase(2.5f, 3, 2, 2)]
        [TestCase(3.5f, 4, 3, 4)]
        [TestCase(-2.5f, -2, -3, -2)]
        public void ToIntConversionsSaturate(float value, int ceil, int floor, int round)
        {
            Assert.AreEqual(ceil, Mathf.CeilToInt(value));
            Assert.AreEqual(floor, Mathf.FloorToInt(value));
            Assert.AreEqual(round, Mathf.RoundToInt(value));
        }

        [TestCase(0, 0, 0, true)]
        [TestCase(1, 1, 1, true)]
        [TestCase(3, 4, 4, false)]
        [TestCase(5, 8, 4, false)]
        [TestCase(6, 8, 8, false)]
        [TestCase(1025, 2048, 1024, false)]
        [TestCase(-5, 0, 0, false)]
        [TestCase(int.MinValue, int.MinValue, int.MinValue, true)]
        [TestCase(0x60000000, int.MinValue, int.MinValue, false)]
        [TestCase(0x40000001, int.MinValue, 0x40000000, false)]
        public void PowersOfTwo(int value, int next, int closest, bool isPower)
        {
            Assert.AreEqual(next, Mathf.NextPowerOfTwo(value));
            Assert.AreEqual(closest, Mathf.ClosestPowerOfTwo(value));
            Assert.AreEqual(isPower, Mathf.IsPowerOfTwo(value));
        }

        [Test]
        public void ColourSpaceConversions()
        {
            Assert.AreEqual(1f, Mathf.GammaToLinearSpace(1f));
            Assert.AreEqual((float)Math.Pow(2.0, 2.4000000953674316), Mathf.GammaToLinearSpace(2f), 1e-6f);
            Assert.AreEqual(0.04045f / 12.92f, Mathf.GammaToLinearSpace(0.04045f));
            Assert.AreEqual(0.99999994f, Mathf.LinearToGammaSpace(1f));
            Assert.AreEqual(0f, Mathf.LinearToGammaSpace(-1f));
            Assert.AreEqual(0.001f * 12.92f, Mathf.LinearToGammaSpace(0.001f));
            Assert.IsNaN(Mathf.GammaToLinearSpace(float.NaN));
        }

        [Test]
        public void PerlinNoiseIsMirroredAndRescaled()
        {
            // At lattice points the raw noise is 0, so the rescaled value is 0.69 / 1.483.
            Assert.AreEqual(0.69f / 1.483f, Mathf.PerlinNoise(3f, 7f));
            float value = Mathf.PerlinNoise(1.3f, 2.7f);
            Assert.AreEqual(value, Mathf.PerlinNoise(-1.3f, 2.7f));
            Assert.AreEqual(value, Mathf.PerlinNoise(1.3f, -2.7f));
            Assert.AreNotEqual(0.69f / 1.483f, value);
            Assert.That(value, Is.InRange(0f, 1f));
        }

        [Test]
        public void SmoothDampStepsAndStopsAtTheTarget()
        {
            float velocity = 0f;
            float fromZero = Mathf.SmoothDamp(0f, 10f, ref velocity, 0f, float.PositiveInfinity, 0.02f);
            float velocityFromZero = velocity;
            velocity = 0f;
            Assert.AreEqual(fromZero, Mathf.SmoothDamp(0f, 10f, ref velocity, 0.0001f, float.PositiveInfinity, 0.02f));
            Assert.AreEqual(velocityFromZero, velocity);

            velocity = 0f;
            float partial = Mathf.SmoothDamp(0f, 10f, ref velocity, 1f, float.PositiveInfinity, 0.1f);
            Assert.That(partial, Is.GreaterThan(0f).And.LessThan(10f));
            Assert.That(velocity, Is.GreaterThan(0f));

            // A fast approach would pass the target: the target exactly, with the velocity zero.
            velocity = 1000f;
            Assert.AreEqual(10f, Mathf.SmoothDamp(0f, 10f, ref velocity, 1f, float.PositiveInfinity, 0.1f));
            Assert.AreEqual(0f, velocity);
        }

        // The critically damped spring's step, from its decay 1 / (1 + x + 0.48 x^2 + 0.235 x^3) with x = 2 dt / smoothTime.
        [TestCase(0f, 1f, 0.1f, 0.1726341f, 3.2757886f)]
        [TestCase(2f, 0.5f, 0.3f, 3.5098020f, 14.4361413f)]
        public void SmoothDampTakesTheSpringsStep(float velocity, float smoothTime, float deltaTime, float value,
                                                 float newVelocity)
        {
            Assert.AreEqual(value, Mathf.SmoothDamp(0f, 10f, ref velocity, smoothTime, float.PositiveInfinity, deltaTime),
                            1e-5f);
            Assert.AreEqual(newVelocity, velocity, 1e-4f);
        }

        [TestCase(0f)]
        [TestCase(-0.5f)]
        public void SmoothDampWithoutTimeLeavesValueAndVelocity(float deltaTime)
        {
            float velocity = 0f;
            Assert.AreEqual(5f, Mathf.SmoothDamp(5f, 5f, ref velocity, 0.3f, float.PositiveInfinity, deltaTime));
            Assert.AreEqual(0f, velocity);
            velocity = 2f;
            Assert.AreEqual(1f, Mathf.SmoothDamp(1f, 5f, ref velocity, 0.3f, float.PositiveInfinity, deltaTime));
            Assert.AreEqual(2f, velocity);
            velocity = 0f;
            Assert.AreEqual(350f, Mathf.SmoothDampAngle(350f, 10f, ref velocity, 0.3f, float.PositiveInfinity, deltaTime));
            Assert.AreEqual(0f, velocity);
        }

        [Test]
        public void ShortSmoothDampOverloadsReadTheFrameTime()
        {
            // The tests run in a started engine, whose last frame took some time.
            Frames.Run(1);
            float deltaTime = Time.deltaTime;
            Assert.Greater(deltaTime, 0f);
            float velocity = 1f, expectedVelocity = 1f;
            float expected = Mathf.SmoothDamp(2f, 8f, ref expectedVelocity, 0.5f, float.PositiveInfinity, deltaTime);
            Assert.AreEqual(expected, Mathf.SmoothDamp(2f, 8f, ref velocity, 0.5f));
            Assert.AreEqual(expectedVelocity, velocity);
            Assert.AreNotEqual(2f, expected);
        }

        [Test]
        public void LineIntersections()
        {
            Vector2 result = new Vector2(7f, 7f);
            Assert.IsFalse(Mathf.LineIntersection(Vector2.zero, new Vector2(1f, 0f), new Vector2(0f, 1f),
                                                  new Vector2(1f, 1f), ref result));
            Assert.AreEqual(new Vector2(7f, 7f), result);
            Assert.IsTrue(Mathf.LineIntersection(Vector2.zero, new Vector2(1f, 1f), new Vector2(0f, 4f),
                                                 new Vector2(1f, 3f), ref result));
            Assert.AreEqual(2f, result.x);
            Assert.AreEqual(2f, result.y);

            result = new Vector2(7f, 7f);
            Assert.IsFalse(Mathf.LineSegmentIntersection(Vector2.zero, new Vector2(1f, 1f), new Vector2(0f, 4f),
                                                         new Vector2(1f, 3f), ref result));
            Assert.AreEqual(7f, result.x);
            Assert.IsTrue(Mathf.LineSegmentIntersection(Vector2.zero, new Vector2(4f, 4f), new Vector2(0f, 4f),
                                                        new Vector2(4f, 0f), ref result));
            Assert.AreEqual(2f, result.x);
            Assert.AreEqual(2f, result.y);
        }
    }
}
