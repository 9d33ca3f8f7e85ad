using System;
using NUnit.Framework;
using NorvoEngine;
using LerpworkEases;

namespace NorvoTests
{
    [TestFixture]
    public class EaseTests
    {
        // Each kind at t = 0, d/4, d/2, 3d/4 and d, with the library's default overshoot (1.70158) and
        // period (0). Expected values worked out in double precision from the equations (Penner's, with
        // the single-precision constants), so 1e-5 covers the eases' single-precision steps.
        [TestCase(EaseKind.Linear, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.2500000f, 0.5000000f, 0.7500000f, 1.0000000f)]
        [TestCase(EaseKind.SineIn, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.0761205f, 0.2928932f, 0.6173166f, 1.0000000f)]
        [TestCase(EaseKind.SineOut, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0000000f)]
        [TestCase(EaseKind.SineInOut, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.1464466f, 0.5000000f, 0.8535534f, 1.0000000f)]
        [TestCase(EaseKind.QuadIn, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.0625000f, 0.2500000f, 0.5625000f, 1.0000000f)]
        [TestCase(EaseKind.QuadOut, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.4375000f, 0.7500000f, 0.9375000f, 1.0000000f)]
        [TestCase(EaseKind.QuadInOut, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.1250000f, 0.5000000f, 0.8750000f, 1.0000000f)]
        [TestCase(EaseKind.CubicIn, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.0156250f, 0.1250000f, 0.4218750f, 1.0000000f)]
        [TestCase(EaseKind.CubicOut, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.5781250f, 0.8750000f, 0.9843750f, 1.0000000f)]
        [TestCase(EaseKind.CubicInOut, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.0625000f, 0.5000000f, 0.9375000f, 1.0000000f)]
        [TestCase(EaseKind.QuartIn, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.0039062f, 0.0625000f, 0.3164062f, 1.0000000f)]
        [TestCase(EaseKind.QuartOut, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.6835938f, 0.9375000f, 0.9960938f, 1.0000000f)]
        [TestCase(EaseKind.QuartInOut, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.0312500f, 0.5000000f, 0.9687500f, 1.0000000f)]
        [TestCase(EaseKind.QuintIn, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.0009766f, 0.0312500f, 0.2373047f, 1.0000000f)]
        [TestCase(EaseKind.QuintOut, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.7626953f, 0.9687500f, 0.9990234f, 1.0000000f)]
        [TestCase(EaseKind.QuintInOut, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.0156250f, 0.5000000f, 0.9843750f, 1.0000000f)]
        [TestCase(EaseKind.ExpoIn, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.0045243f, 0.0302500f, 0.1757767f, 0.9990000f)]
        [TestCase(EaseKind.ExpoOut, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.8232233f, 0.9687500f, 0.9944757f, 1.0000000f)]
        [TestCase(EaseKind.ExpoInOut, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.0156250f, 0.5000000f, 0.9843750f, 1.0000000f)]
        [TestCase(EaseKind.CircIn, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.0317542f, 0.1339746f, 0.3385622f, 1.0000000f)]
        [TestCase(EaseKind.CircOut, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.6614378f, 0.8660254f, 0.9682458f, 1.0000000f)]
        [TestCase(EaseKind.CircInOut, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.0669873f, 0.5000000f, 0.9330127f, 1.0000000f)]
        [TestCase(EaseKind.ElasticIn, 0.0f, 1.0f, 1.0f, 0.0000000f, -0.0055243f, -0.0528837f, -0.1223789f, 1.0000000f)]
        [TestCase(EaseKind.ElasticOut, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.7008444f, 0.9783663f, 1.0055243f, 1.0000000f)]
        [TestCase(EaseKind.ElasticInOut, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.0257967f, 0.5000000f, 1.0018578f, 1.0000000f)]
        [TestCase(EaseKind.BackIn, 0.0f, 1.0f, 1.0f, 0.0000000f, -0.0641366f, -0.0876975f, 0.1825903f, 1.0000000f)]
        [TestCase(EaseKind.BackOut, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.8174097f, 1.0876975f, 1.0641366f, 1.0000000f)]
        [TestCase(EaseKind.BackInOut, 0.0f, 1.0f, 1.0f, 0.0000000f, -0.0996818f, 0.5000000f, 1.0996818f, 1.0000000f)]
        [TestCase(EaseKind.BounceIn, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.0273438f, 0.2343750f, 0.5273438f, 1.0000000f)]
        [TestCase(EaseKind.BounceOut, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.4726562f, 0.7656250f, 0.9726562f, 1.0000000f)]
        [TestCase(EaseKind.BounceInOut, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.1171875f, 0.5000000f, 0.8828125f, 1.0000000f)]
        [TestCase(EaseKind.Curve, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.2500000f, 0.5000000f, 0.7500000f, 1.0000000f)]
        [TestCase(EaseKind.HeavyIn, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.0009766f, 0.0312500f, 0.2373047f, 1.0000000f)]
        [TestCase(EaseKind.HeavyOut, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.7626953f, 0.9687500f, 0.9990234f, 1.0000000f)]
        [TestCase(EaseKind.HeavyInOut, 0.0f, 1.0f, 1.0f, 0.0000000f, 0.0156250f, 0.5000000f, 0.9843750f, 1.0000000f)]
        [TestCase(EaseKind.SineInOut, 3.0f, -2.0f, 0.5f, 3.0000000f, 2.7071068f, 2.0000000f, 1.2928932f, 1.0000000f)]
        [TestCase(EaseKind.QuadInOut, 3.0f, -2.0f, 0.5f, 3.0000000f, 2.7500000f, 2.0000000f, 1.2500000f, 1.0000000f)]
        [TestCase(EaseKind.CubicOut, 3.0f, -2.0f, 0.5f, 3.0000000f, 1.8437500f, 1.2500000f, 1.0312500f, 1.0000000f)]
        [TestCase(EaseKind.QuartInOut, 3.0f, -2.0f, 0.5f, 3.0000000f, 2.9375000f, 2.0000000f, 1.0625000f, 1.0000000f)]
        [TestCase(EaseKind.ExpoInOut, 3.0f, -2.0f, 0.5f, 3.0000000f, 2.9687500f, 2.0000000f, 1.0312500f, 1.0000000f)]
        [TestCase(EaseKind.CircInOut, 3.0f, -2.0f, 0.5f, 3.0000000f, 2.8660254f, 2.0000000f, 1.1339746f, 1.0000000f)]
        [TestCase(EaseKind.ElasticOut, 3.0f, -2.0f, 0.5f, 3.0000000f, 1.1767767f, 0.9687500f, 0.9889515f, 1.0000000f)]
        [TestCase(EaseKind.ElasticInOut, 3.0f, -2.0f, 0.5f, 3.0000000f, 2.9760611f, 2.0000000f, 1.0239389f, 1.0000000f)]
        [TestCase(EaseKind.BackInOut, 3.0f, -2.0f, 0.5f, 3.0000000f, 3.1993637f, 2.0000000f, 0.8006363f, 1.0000000f)]
        [TestCase(EaseKind.BounceInOut, 3.0f, -2.0f, 0.5f, 3.0000000f, 2.7656250f, 2.0000000f, 1.2343750f, 1.0000000f)]
        [TestCase(EaseKind.BounceIn, 3.0f, -2.0f, 0.5f, 3.0000000f, 2.9453125f, 2.5312500f, 1.9453125f, 1.0000000f)]
        public void EaseValues(EaseKind kind, float b, float c, float d, float at0, float at1, float at2, float at3,
                               float at4)
        {
            EaseFunction ease = EaseEntry.For(kind).ease;
            float[] expected = {at0, at1, at2, at3, at4};
            for (int quarter = 0; quarter <= 4; ++quarter)
                Assert.AreEqual(expected[quarter], ease(d * quarter / 4f, b, c, d, 1.70158f, 0f), 1e-5f,
                                "{0} at {1}/4", kind, quarter);
        }

        [Test]
        public void BackInDipsByATenthOfTheChange()
        {
            float lowest = 0f;
            for (int i = 0; i <= 1000; ++i)
                lowest = Math.Min(lowest, Back.In(i / 1000f, 0f, 1f, 1f, 1.70158f, 0f));
            Assert.AreEqual(-0.1f, lowest, 1e-4f);
        }

        // Amplitude 0 takes the change (with its sign), period 0 takes 0.3 d (0.45 d in-out); the
        // four-argument forms are the same.
        [TestCase(EaseKind.ElasticIn, 1.0f, 1.0220971f, 1.0625f, 0.6464466f, -3.0f)]
        [TestCase(EaseKind.ElasticOut, 1.0f, -2.6464467f, -3.0625f, -3.0220971f, -3.0f)]
        [TestCase(EaseKind.ElasticInOut, 1.0f, 0.9521222f, -1.0f, -2.9521222f, -3.0f)]
        public void ElasticWithoutAmplitudeAndPeriod(EaseKind kind, float at0, float at1, float at2, float at3,
                                                     float at4)
        {
            EaseFunction ease = EaseEntry.For(kind).ease;
            float[] expected = {at0, at1, at2, at3, at4};
            for (int quarter = 0; quarter <= 4; ++quarter)
                Assert.AreEqual(expected[quarter], ease(quarter / 2f, 1f, -4f, 2f, 0f, 0f), 1e-5f, "{0}", quarter);
            Assert.AreEqual(Elastic.Out(0.5f, 1f, -4f, 2f, 0f, 0f), Elastic.Out(0.5f, 1f, -4f, 2f));
        }

        [Test]
        public void TableEntriesAndInverses()
        {
            EaseEntry linear = EaseEntry.For(EaseKind.Linear);
            Assert.AreSame(linear, EaseEntry.For(EaseKind.Curve));
            Assert.AreSame(linear, EaseEntry.For((EaseKind)99));
            Assert.AreSame(linear, EaseEntry.For((EaseKind)(-1)));
            Assert.IsNull(linear.inverseEase);
            Assert.AreSame(EaseEntry.For(EaseKind.QuadOut), EaseEntry.For(EaseKind.QuadOut));
            for (int kind = 1; kind <= 34; ++kind)
            {
                if (kind == 31)
                    continue;
                EaseEntry entry = EaseEntry.For((EaseKind)kind);
                int inOutSlot = kind > 31 ? (kind - 32) % 3 : (kind - 1) % 3;
                if (inOutSlot == 2)
                {
                    Assert.IsNull(entry.inverseEase, "{0}", (EaseKind)kind);
                    continue;
                }
                EaseEntry partner = EaseEntry.For((EaseKind)(inOutSlot == 0 ? kind + 1 : kind - 1));
                Assert.AreEqual(partner.ease, entry.inverseEase, "{0}", (EaseKind)kind);
            }
        }

        [Test]
        public void HeavyOutEqualsQuintOutUnderItsOwnFunction()
        {
            EaseFunction heavy = EaseEntry.For(EaseKind.HeavyOut).ease;
            EaseFunction quint = EaseEntry.For(EaseKind.QuintOut).ease;
            Assert.AreNotEqual(quint, heavy);
            for (int i = 0; i <= 20; ++i)
                Assert.AreEqual(quint(i * 0.1f, 3f, -2f, 2f, 0f, 0f), heavy(i * 0.1f, 3f, -2f, 2f, 0f, 0f));
        }

        [Test]
        public void CurveEaseSpansTheCurveUpToItsLastKey()
        {
            // Straight from (0, 0) to (2, 1): the tween's half samples the curve at 1.
            AnimationCurve curve = new AnimationCurve(new Keyframe(2f, 1f, 0.5f, 0.5f), new Keyframe(0f, 0f, 0.5f, 0.5f));
            CurveEase ease = new CurveEase(curve);
            Assert.AreEqual(10f, ease.Evaluate(0f, 10f, -4f, 4f, 0f, 0f), 1e-6f);
            Assert.AreEqual(8f, ease.Evaluate(2f, 10f, -4f, 4f, 0f, 0f), 1e-5f);
            Assert.AreEqual(6f, ease.Evaluate(4f, 10f, -4f, 4f, 0f, 0f), 1e-5f);

            Assert.AreEqual(10f, new CurveEase(new AnimationCurve()).Evaluate(2f, 10f, -4f, 4f, 0f, 0f),
                            "no keys: the start");
            Assert.AreEqual(10f, new CurveEase(null).Evaluate(2f, 10f, -4f, 4f, 0f, 0f));
        }
    }
}
