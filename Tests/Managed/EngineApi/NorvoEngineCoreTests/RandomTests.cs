using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class RandomTests
    {
        // xorshift-128 from seed 12345, worked out by hand from the seeding and draw rules.
        static readonly uint[] kDrawsFrom12345 = { 692788716u, 3673367756u, 558115199u, 1391799970u,
                                                   589364589u, 1622567041u, 1622784569u, 2613184690u };
        const float kUnit = 1.1920930376163597e-07f;

        [Test]
        public void DrawsFollowTheReferenceSequence()
        {
            NorvoEngine.Random.seed = 12345;
            Assert.AreEqual(12345, NorvoEngine.Random.seed, "the seed reads back until the next draw");
            for (int i = 0; i < kDrawsFrom12345.Length; ++i)
            {
                float value = NorvoEngine.Random.value;
                Assert.AreEqual((kDrawsFrom12345[i] & 0x7FFFFFu) * kUnit, value, 0.0f, "draw " + i);
                // The first state word trails the draws by three.
                if (i >= 3)
                    Assert.AreEqual(kDrawsFrom12345[i - 3], (uint)NorvoEngine.Random.seed, "state after draw " + i);
            }
        }

        [Test]
        public void SeedZeroChainsTheStateWords()
        {
            NorvoEngine.Random.seed = 0;
            Assert.AreEqual(1900725526u & 0x7FFFFFu, (uint)(NorvoEngine.Random.value / kUnit + 0.5f));
        }

        [Test]
        public void IntRangesCoverTheirEnds()
        {
            NorvoEngine.Random.seed = 7;
            bool sawLow = false, sawHigh = false;
            for (int i = 0; i < 2000; ++i)
            {
                int reversed = NorvoEngine.Random.Range(10, 0);
                Assert.That(reversed, Is.InRange(1, 10));
                sawLow |= reversed == 1;
                sawHigh |= reversed == 10;
                Assert.That(NorvoEngine.Random.Range(0, 10), Is.InRange(0, 9));
            }
            Assert.IsTrue(sawLow && sawHigh, "Range(10, 0) reaches both 1 and 10");

            int before = NorvoEngine.Random.seed;
            Assert.AreEqual(5, NorvoEngine.Random.Range(5, 5));
            Assert.AreEqual(before, NorvoEngine.Random.seed, "an empty range draws nothing");
            Assert.AreEqual(1.0f, NorvoEngine.Random.Range(1.0f, 1.0f));
        }

        [Test]
        public void DerivedValuesAreUnitSizedAndReproducible()
        {
            NorvoEngine.Random.seed = 99;
            Vector3 onSphere = NorvoEngine.Random.onUnitSphere;
            Vector3 inside = NorvoEngine.Random.insideUnitSphere;
            Vector2 circle = NorvoEngine.Random.insideUnitCircle;
            Quaternion rotation = NorvoEngine.Random.rotation;
            Quaternion uniform = NorvoEngine.Random.rotationUniform;
            Assert.AreEqual(1.0f, onSphere.magnitude, 1e-5f);
            Assert.LessOrEqual(inside.magnitude, 1.0f + 1e-5f);
            Assert.LessOrEqual(circle.magnitude, 1.0f + 1e-5f);
            Assert.AreEqual(1.0f, Quaternion.Dot(rotation, rotation), 1e-5f);
            Assert.GreaterOrEqual(rotation.w, 0.0f);
            Assert.AreEqual(1.0f, Quaternion.Dot(uniform, uniform), 1e-5f);

            NorvoEngine.Random.seed = 99;
            Assert.AreEqual(onSphere, NorvoEngine.Random.onUnitSphere);
            Assert.AreEqual(inside, NorvoEngine.Random.insideUnitSphere);
            Assert.AreEqual(circle, NorvoEngine.Random.insideUnitCircle);
            Assert.AreEqual(rotation, NorvoEngine.Random.rotation);
            Assert.AreEqual(uniform, NorvoEngine.Random.rotationUniform);
        }
    }
}
