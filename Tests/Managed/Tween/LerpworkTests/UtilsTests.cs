using System;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class UtilsTests
    {
        class Named
        {
            readonly string text;
            public Named(string text) { this.text = text; }
            public override string ToString() { return text; }
        }

        [TestCase("a.b.Name", "Name")]
        [TestCase("Name", "Name")]
        [TestCase("Trailing.", "")]
        public void ShortTypeNameIsTheTextAfterTheLastDot(string text, string expected)
        {
            Assert.AreEqual(expected, LerpworkUtils.ShortTypeName(new Named(text)));
        }

        [Test]
        public void ShortTypeNameOfNullIsEmpty()
        {
            Assert.AreEqual("", LerpworkUtils.ShortTypeName(null));
            Assert.AreEqual("", LerpworkUtils.ShortTypeName(new Named(null)));
        }

        [Test]
        public void QuaternionFromMatrix()
        {
            Quaternion identity = LerpworkUtils.QuaternionFromMatrix(Matrix4x4.identity);
            Assert.AreEqual(new[] {0f, 0f, 0f, 1f}, new[] {identity.x, identity.y, identity.z, identity.w});

            // 180 degrees about y; sign(0) is 1, so y stays positive.
            Matrix4x4 halfTurn = Matrix4x4.identity;
            halfTurn[0, 0] = -1f;
            halfTurn[2, 2] = -1f;
            Quaternion q = LerpworkUtils.QuaternionFromMatrix(halfTurn);
            Assert.AreEqual(new[] {0f, 1f, 0f, 0f}, new[] {q.x, q.y, q.z, q.w});

            // 90 degrees about z: the sign of z follows m10 - m01.
            Matrix4x4 quarterTurn = Matrix4x4.identity;
            quarterTurn[0, 0] = 0f;
            quarterTurn[1, 1] = 0f;
            quarterTurn[1, 0] = 1f;
            quarterTurn[0, 1] = -1f;
            q = LerpworkUtils.QuaternionFromMatrix(quarterTurn);
            float half = (float)Math.Sqrt(0.5);
            Assert.AreEqual(new[] {0f, 0f, half, half}, new[] {q.x, q.y, q.z, q.w});
        }
    }

    [TestFixture]
    public class FloatValueTweenTests
    {
        [TearDown]
        public void ResetLibrary() { Lerpwork.ResetLibrary(); }

        [Test]
        public void TimeIsKeptWithinTheDuration()
        {
            FloatValueTween tween = new FloatValueTween(2f, 6f, 2f);
            Assert.AreEqual(2f, tween.Value);
            Assert.AreEqual(6f, tween.Update(5f));
            Assert.AreEqual(2f, tween.Elapsed);
            Assert.AreEqual(2f, tween.Update(-1f));
            Assert.AreEqual(0f, tween.Elapsed);
        }

        [Test]
        public void RelativeStepsAccumulate()
        {
            FloatValueTween tween = new FloatValueTween(0f, 1f, 1f, EaseKind.QuadIn);
            Assert.AreEqual(0.25f, tween.Update(0.5f, true));
            Assert.AreEqual(1f, tween.Update(0.5f, true));
        }

        [Test]
        public void ANewEndChangesWhereItGoes()
        {
            FloatValueTween tween = new FloatValueTween(0f, 1f, 1f);
            tween.Update(0.5f);
            tween.End = 10f;
            Assert.AreEqual(5f, tween.Update(0.5f));
            tween.Start = 4f;
            Assert.AreEqual(7f, tween.Update(0.5f));
        }

        [TestCase(EaseKind.Curve)]
        [TestCase((EaseKind)99)]
        public void KindsOutsideTheTableEaseLinearly(EaseKind kind)
        {
            FloatValueTween tween = new FloatValueTween(0f, 8f, 1f, EaseKind.QuadOut);
            tween.CurrentEase = kind;
            Assert.AreEqual(kind, tween.CurrentEase);
            Assert.AreEqual(2f, tween.Update(0.25f));
        }

        // The eases divide by the duration.
        [TestCase(0f)]
        [TestCase(-1f)]
        public void WithoutDurationItIsAtTheEnd(float duration)
        {
            FloatValueTween tween = new FloatValueTween(1f, 3f, duration, EaseKind.ElasticOut);
            Assert.AreEqual(3f, tween.Update(0.5f));
            Assert.AreEqual(3f, tween.Update(-0.5f));
        }

        [Test]
        public void UsesTheManagersEaseParametersAtTheCall()
        {
            FloatValueTween tween = new FloatValueTween(0f, 1f, 1f, EaseKind.BackIn);
            float withDefault = tween.Update(0.5f);
            Lerpwork.DefaultEaseOvershoot = 0f;
            Assert.AreNotEqual(withDefault, tween.Update(0.5f));
            Assert.AreEqual(0.125f, tween.Value, 1e-6f);
        }
    }

    [TestFixture]
    public class AnimationCurveTests
    {
        [Test]
        public void KeysAreSortedByTimeAndReadByIndex()
        {
            AnimationCurve curve = new AnimationCurve(new Keyframe(2f, 1f, 3f, 4f), new Keyframe(0f, 5f));
            Assert.AreEqual(2, curve.length);
            Assert.AreEqual(0f, curve[0].time);
            Assert.AreEqual(5f, curve[0].value);
            Keyframe last = curve[1];
            Assert.AreEqual(new[] {2f, 1f, 3f, 4f}, new[] {last.time, last.value, last.inTangent, last.outTangent});
            Assert.AreEqual(5f, curve.Evaluate(-1f), "clamped before the first key");
            Assert.AreEqual(1f, curve.Evaluate(2f));
            Assert.Throws<IndexOutOfRangeException>(() => { Keyframe k = curve[2]; });
            Assert.Throws<IndexOutOfRangeException>(() => { Keyframe k = curve[-1]; });
        }

        [Test]
        public void EmptyCurvesEvaluateToZero()
        {
            Assert.AreEqual(0, new AnimationCurve().length);
            Assert.AreEqual(0f, new AnimationCurve().Evaluate(1f));
            Assert.AreEqual(0, new AnimationCurve(null).length);
        }

        [Test]
        public void KeysWithoutATimeAreLeftOutWithAnError()
        {
            LogCapture.Start();
            AnimationCurve curve = new AnimationCurve(new Keyframe(float.NaN, 1f), new Keyframe(1f, 2f));
            StringAssert.Contains("AnimationCurve: a key whose time is not a number is left out", LogCapture.Stop());
            Assert.AreEqual(1, curve.length);
        }
    }
}
