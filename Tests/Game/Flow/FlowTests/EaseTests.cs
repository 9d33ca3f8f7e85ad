using System;
using Flow;
using NUnit.Framework;

namespace NorvoTests
{
    [TestFixture]
    public class EaseTests
    {
        public delegate double Ease(double t, double b, double c, double d);

        // Every in, out and in-out curve by name, as (t, b, c, d) functions.
        static readonly object[][] kCurves = {
            new object[] {"Back.In", (Ease)EaseBack.EaseIn}, new object[] {"Back.Out", (Ease)EaseBack.EaseOut},
            new object[] {"Back.InOut", (Ease)EaseBack.EaseInOut},
            new object[] {"Bounce.In", (Ease)EaseBounce.EaseIn}, new object[] {"Bounce.Out", (Ease)EaseBounce.EaseOut},
            new object[] {"Bounce.InOut", (Ease)EaseBounce.EaseInOut},
            new object[] {"Circular.In", (Ease)EaseCircular.EaseIn},
            new object[] {"Circular.Out", (Ease)EaseCircular.EaseOut},
            new object[] {"Circular.InOut", (Ease)EaseCircular.EaseInOut},
            new object[] {"Cubic.In", (Ease)EaseCubic.EaseIn}, new object[] {"Cubic.Out", (Ease)EaseCubic.EaseOut},
            new object[] {"Cubic.InOut", (Ease)EaseCubic.EaseInOut},
            new object[] {"Elastic.In", (Ease)EaseElastic.EaseIn}, new object[] {"Elastic.Out", (Ease)EaseElastic.EaseOut},
            new object[] {"Elastic.InOut", (Ease)EaseElastic.EaseInOut},
            new object[] {"Exponential.Out", (Ease)EaseExponential.EaseOut},
            new object[] {"Exponential.InOut", (Ease)EaseExponential.EaseInOut},
            new object[] {"Linear.None", (Ease)EaseLinear.EaseNone}, new object[] {"Linear.In", (Ease)EaseLinear.EaseIn},
            new object[] {"Linear.Out", (Ease)EaseLinear.EaseOut}, new object[] {"Linear.InOut", (Ease)EaseLinear.EaseInOut},
            new object[] {"Quadratic.In", (Ease)EaseQuadratic.EaseIn},
            new object[] {"Quadratic.Out", (Ease)EaseQuadratic.EaseOut},
            new object[] {"Quadratic.InOut", (Ease)EaseQuadratic.EaseInOut},
            new object[] {"Quartic.In", (Ease)EaseQuartic.EaseIn}, new object[] {"Quartic.Out", (Ease)EaseQuartic.EaseOut},
            new object[] {"Quartic.InOut", (Ease)EaseQuartic.EaseInOut},
            new object[] {"Quintic.In", (Ease)EaseQuintic.EaseIn}, new object[] {"Quintic.Out", (Ease)EaseQuintic.EaseOut},
            new object[] {"Quintic.InOut", (Ease)EaseQuintic.EaseInOut},
            new object[] {"QuinticAlt.In", (Ease)EaseQuinticAlt.EaseIn},
            new object[] {"QuinticAlt.Out", (Ease)EaseQuinticAlt.EaseOut},
            new object[] {"QuinticAlt.InOut", (Ease)EaseQuinticAlt.EaseInOut},
            new object[] {"Sine.In", (Ease)EaseSine.EaseIn}, new object[] {"Sine.Out", (Ease)EaseSine.EaseOut},
            new object[] {"Sine.InOut", (Ease)EaseSine.EaseInOut},
        };

        [TestCaseSource("kCurves")]
        public void ACurveStartsAtTheStartAndEndsAtStartPlusChange(string name, Ease ease)
        {
            // A start, change and duration that no curve meets by accident.
            const double b = 3.0, c = -7.5, d = 2.5;
            Assert.AreEqual(b, ease(0, b, c, d), 1e-9, name + " at 0");
            Assert.AreEqual(b + c, ease(d, b, c, d), 1e-9, name + " at the duration");
        }

        [Test]
        public void TheExponentialEaseInEndsAThousandthShortOfTheChange()
        {
            Assert.AreEqual(3.0, EaseExponential.EaseIn(0, 3.0, -7.5, 2.5));
            Assert.AreEqual(3.0 + 0.999 * -7.5, EaseExponential.EaseIn(2.5, 3.0, -7.5, 2.5), 1e-12);
        }

        [TestCase("Back.In", -0.0876975, 1e-7)]
        [TestCase("Bounce.Out", 0.765625, 1e-12)]
        [TestCase("Bounce.In", 1 - 0.765625, 1e-12)]
        [TestCase("Quadratic.InOut", 0.5, 1e-12)]
        [TestCase("Sine.InOut", 0.5, 1e-12)]
        [TestCase("Linear.None", 0.5, 1e-12)]
        public void KnownValuesHalfWay(string name, double expected, double tolerance)
        {
            foreach (object[] curve in kCurves)
                if ((string)curve[0] == name)
                {
                    Assert.AreEqual(expected, ((Ease)curve[1])(0.5, 0, 1, 1), tolerance);
                    return;
                }
            Assert.Fail("no curve " + name);
        }

        [Test]
        public void TheBackInOutOvershootIsWidenedAndAnOwnOvershootIsUsed()
        {
            // A quarter of the way: t = 0.5 on the doubled clock, s = 1.70158 × 1.525.
            double s = 1.70158 * 1.525;
            Assert.AreEqual(0.5 * (0.25 * ((s + 1) * 0.5 - s)), EaseBack.EaseInOut(0.25, 0, 1, 1), 1e-12);
            Assert.AreEqual(0.125, EaseBack.EaseIn(0.5, 0, 1, 1, 0), 1e-12, "without overshoot it is the cubic");
        }

        [Test]
        public void TheElasticOutSwingsWithItsDefaultPeriod()
        {
            // p = 0.3, a = c = 1, s = p / 4 at a quarter of the way: 2^-2.5 × sin((0.25 − 0.075) × 2π / 0.3) + 1.
            double expected = Math.Pow(2, -2.5) * Math.Sin((0.25 - 0.075) * 2 * Math.PI / 0.3) + 1;
            Assert.AreEqual(expected, EaseElastic.EaseOut(0.25, 0, 1, 1), 1e-12);
            Assert.AreEqual(EaseElastic.EaseOut(0.25, 0, 1, 1), EaseElastic.EaseOut(0.25, 0, 1, 1, 0, 0.3), 1e-15);
        }
    }
}
