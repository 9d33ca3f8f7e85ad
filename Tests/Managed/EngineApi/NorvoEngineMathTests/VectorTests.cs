// Vector2, Vector3 and Vector4: tolerant == against exact Equals, hashes of the bit patterns, the
// normalisation threshold, the clamped interpolations and damping, and the native vector operations.
using System;
using NorvoEngine;
using NUnit.Framework;

namespace NorvoTests
{
    [TestFixture]
    public class VectorTests
    {
        static int Bits(float f) { return BitConverter.ToInt32(BitConverter.GetBytes(f), 0); }

        static void AreExactly(Vector3 expected, Vector3 actual)
        {
            Assert.AreEqual(Bits(expected.x), Bits(actual.x), "x of " + actual.ToString("R"));
            Assert.AreEqual(Bits(expected.y), Bits(actual.y), "y of " + actual.ToString("R"));
            Assert.AreEqual(Bits(expected.z), Bits(actual.z), "z of " + actual.ToString("R"));
        }

        static void AreClose(Vector3 expected, Vector3 actual, float tolerance)
        {
            Assert.AreEqual(expected.x, actual.x, tolerance, "x");
            Assert.AreEqual(expected.y, actual.y, tolerance, "y");
            Assert.AreEqual(expected.z, actual.z, tolerance, "z");
        }

        [Test]
        public void ToleranceOfEqualityAgainstExactEquals()
        {
            Vector3 a = new Vector3(1f, 2f, 3f);
            Vector3 near = new Vector3(1.000001f, 2f, 3f);
            Assert.IsTrue(a == near);
            Assert.IsFalse(a != near);
            Assert.IsFalse(a.Equals(near));
            Assert.IsFalse(a == new Vector3(1.00002f, 2f, 3f));
            Assert.IsTrue(new Vector2(1f, 2f) == new Vector2(1.000001f, 2f));
            Assert.IsTrue(new Vector4(1f, 2f, 3f, 4f) == new Vector4(1f, 2f, 3f, 4.000001f));
            Assert.IsFalse(new Vector4(1f, 2f, 3f, 4f).Equals(new Vector4(1f, 2f, 3f, 4.000001f)));

            Vector3 nan = new Vector3(float.NaN, 0f, 0f);
            Assert.IsFalse(nan == Copy.Of(nan));
            Assert.IsFalse(nan != Copy.Of(nan));
            Assert.IsTrue(nan.Equals((object)nan));
            Vector4 nan4 = new Vector4(0f, float.NaN, 0f, 0f);
            Assert.IsFalse(nan4 == Copy.Of(nan4));
            Assert.IsFalse(nan4 != Copy.Of(nan4));
            Assert.IsTrue(nan4.Equals(nan4));

            Assert.IsTrue(new Vector3(0f, 0f, 0f).Equals(new Vector3(-0f, 0f, 0f)));
            Assert.IsFalse(a.Equals(new Vector4(1f, 2f, 3f, 0f)));
            Assert.IsFalse(a.Equals(null));
        }

        [Test]
        public void HashesAreBitPatternsShiftedAndXored()
        {
            Assert.AreEqual(Bits(1f) ^ (Bits(2f) << 2), new Vector2(1f, 2f).GetHashCode());
            Assert.AreEqual(Bits(1f) ^ (Bits(-2f) << 2) ^ (Bits(-3f) >> 2), new Vector3(1f, -2f, -3f).GetHashCode());
            Assert.AreEqual(Bits(1f) ^ (Bits(2f) << 2) ^ (Bits(-3f) >> 2) ^ (Bits(4f) >> 1),
                            new Vector4(1f, 2f, -3f, 4f).GetHashCode());
            // Equal under Equals, yet hashed apart.
            Assert.AreNotEqual(new Vector3(0f, 0f, 0f).GetHashCode(), new Vector3(-0f, 0f, 0f).GetHashCode());
        }

        [Test]
        public void NormalisationThreshold()
        {
            AreExactly(Vector3.zero, new Vector3(1e-06f, 0f, 0f).normalized);
            AreExactly(new Vector3(1f, 0f, 0f), new Vector3(2e-05f, 0f, 0f).normalized);
            AreExactly(Vector3.zero, new Vector3(float.NaN, 0f, 0f).normalized);
            Assert.AreEqual(Vector2.zero, new Vector2(1e-06f, 0f).normalized);
            Vector4 v = new Vector4(3f, 0f, 4f, 0f);
            v.Normalize();
            Assert.AreEqual(0.6f, v.x);
            Assert.AreEqual(0.8f, v.z);
            Assert.IsTrue(new Vector4(0.000001f, 0f, 0f, 0f).normalized.Equals(Vector4.zero));
        }

        [Test]
        public void InterpolationClampsAndMovesTowards()
        {
            Vector3 a = new Vector3(1f, 2f, 3f), b = new Vector3(-4f, 5f, 0.5f);
            AreExactly(b, Vector3.Lerp(a, b, 2f));
            AreExactly(a, Vector3.Lerp(a, b, -1f));
            AreExactly(new Vector3(3f, 4f, 0f), Vector3.MoveTowards(Vector3.zero, new Vector3(3f, 4f, 0f), 5f));
            AreClose(new Vector3(0.6f, 0.8f, 0f), Vector3.MoveTowards(Vector3.zero, new Vector3(3f, 4f, 0f), 1f), 1e-7f);
            AreExactly(a, Vector3.MoveTowards(a, a, -1f));
            Assert.AreEqual(-3f, Vector3.MoveTowards(Vector3.zero, new Vector3(10f, 0f, 0f), -3f).x);
            Assert.IsTrue(new Vector4(3f, 0f, 0f, 0f).Equals(Vector4.MoveTowards(Vector4.zero, new Vector4(10f, 0f, 0f, 0f), 3f)));
            Assert.IsTrue(new Vector4(10f, 0f, 0f, 0f).Equals(Vector4.MoveTowards(Vector4.zero, new Vector4(10f, 0f, 0f, 0f), 20f)));
            Assert.AreEqual(new Vector2(3f, 4f), Vector2.MoveTowards(Vector2.zero, new Vector2(3f, 4f), 6f));
        }

        [Test]
        public void AnglesClampsProjectionsAndReflection()
        {
            Assert.AreEqual(90f, Vector3.Angle(Vector3.zero, Vector3.right));
            Assert.AreEqual(180f, Vector3.Angle(Vector3.right, Vector3.left));
            Assert.AreEqual(90f, Vector2.Angle(Vector2.up, Vector2.right));
            AreClose(new Vector3(1.2f, 1.6f, 0f), Vector3.ClampMagnitude(new Vector3(3f, 4f, 0f), 2f), 1e-6f);
            AreExactly(new Vector3(3f, 4f, 0f), Vector3.ClampMagnitude(new Vector3(3f, 4f, 0f), float.PositiveInfinity));
            AreExactly(Vector3.zero, Vector3.Project(new Vector3(1f, 2f, 3f), Vector3.zero));
            AreExactly(Vector3.zero, Vector3.Project(new Vector3(1f, 2f, 3f), new Vector3(1e-20f, 0f, 0f)));
            AreExactly(new Vector3(0f, 2f, 0f), Vector3.Project(new Vector3(1f, 2f, 3f), new Vector3(0f, 5f, 0f)));
            AreExactly(new Vector3(1f, 0f, 3f), Vector3.ProjectOnPlane(new Vector3(1f, 2f, 3f), Vector3.up));
            AreExactly(new Vector3(1f, 1f, 0f), Vector3.Reflect(new Vector3(1f, -1f, 0f), Vector3.up));
            AreExactly(new Vector3(-3f, 6f, -3f), Vector3.Cross(new Vector3(1f, 2f, 3f), new Vector3(4f, 5f, 6f)));
        }

        [Test]
        public void IndexersRefuseOtherIndices()
        {
            Vector3 v = new Vector3(1f, 2f, 3f);
            Assert.AreEqual(3f, v[2]);
            Assert.Throws<IndexOutOfRangeException>(delegate { float f = v[-1]; });
            Assert.Throws<IndexOutOfRangeException>(delegate { v[3] = 0f; });
            Assert.AreEqual(new Vector3(1f, 2f, 3f), v);
            Vector2 w = new Vector2(1f, 2f);
            Assert.Throws<IndexOutOfRangeException>(delegate { float f = w[2]; });
            Vector4 q = new Vector4(1f, 2f);
            Assert.IsTrue(q.Equals(new Vector4(1f, 2f, 0f, 0f)));
            Assert.Throws<IndexOutOfRangeException>(delegate { float f = q[4]; });
            Assert.Throws<IndexOutOfRangeException>(delegate { float f = q[-1]; });
        }

        [Test]
        public void ConversionsBetweenSizes()
        {
            Vector4 fromThree = new Vector3(1f, 2f, 3f);
            Assert.IsTrue(fromThree.Equals(new Vector4(1f, 2f, 3f, 0f)));
            Vector3 fromTwo = new Vector2(1f, 2f);
            AreExactly(new Vector3(1f, 2f, 0f), fromTwo);
            Vector2 fromFour = new Vector4(1f, 2f, 3f, 4f);
            Assert.IsTrue(fromFour.Equals(new Vector2(1f, 2f)));
        }

        [Test]
        public void SmoothDampOfVectors()
        {
            Vector3 velocity = Vector3.zero;
            Vector3 fromZero = Vector3.SmoothDamp(Vector3.zero, Vector3.one, ref velocity, 0f, float.PositiveInfinity, 0.02f);
            Vector3 velocityFromZero = velocity;
            velocity = Vector3.zero;
            AreExactly(fromZero, Vector3.SmoothDamp(Vector3.zero, Vector3.one, ref velocity, 0.0001f, float.PositiveInfinity, 0.02f));
            AreExactly(velocityFromZero, velocity);

            velocity = new Vector3(1000f, 1000f, 1000f);
            AreExactly(Vector3.one, Vector3.SmoothDamp(Vector3.zero, Vector3.one, ref velocity, 1f, float.PositiveInfinity, 0.1f));
            AreExactly(Vector3.zero, velocity);

            // Paused: nothing moves and the velocity stays, never NaN.
            Vector3 current = new Vector3(1f, 2f, 3f);
            velocity = new Vector3(0.5f, 0f, 0f);
            AreExactly(current, Vector3.SmoothDamp(current, current, ref velocity, 0.3f, float.PositiveInfinity, 0f));
            AreExactly(new Vector3(0.5f, 0f, 0f), velocity);
            Vector2 velocity2 = Vector2.zero;
            Assert.IsTrue(new Vector2(1f, 1f).Equals(Vector2.SmoothDamp(Vector2.one, Vector2.one, ref velocity2, 0.3f, 10f, 0f)));
            Assert.IsTrue(Vector2.zero.Equals(velocity2));
        }

        [Test]
        public void NativeVectorOperations()
        {
            AreClose(new Vector3(0f, 0f, 1f), Vector3.Slerp(Vector3.right, Vector3.forward, 2f), 1e-6f);
            AreClose(new Vector3(0.70710677f, 0f, 0.70710677f), Vector3.Slerp(Vector3.right, Vector3.forward, 0.5f), 1e-6f);
            AreExactly(new Vector3(0.5f, 0f, 0f), Vector3.Slerp(Vector3.zero, Vector3.right, 0.5f));

            Vector3 normal = new Vector3(0f, 3f, 0f), tangent = new Vector3(1f, 1f, 0f);
            Vector3.OrthoNormalize(ref normal, ref tangent);
            AreExactly(Vector3.up, normal);
            AreExactly(Vector3.right, tangent);

            normal = Vector3.up;
            tangent = Vector3.right;
            Vector3 binormal = new Vector3(0f, 2f, 0f);
            Vector3.OrthoNormalize(ref normal, ref tangent, ref binormal);
            AreExactly(Vector3.Cross(normal, tangent), binormal);

            normal = Vector3.zero;
            tangent = Vector3.zero;
            Vector3.OrthoNormalize(ref normal, ref tangent);
            AreExactly(Vector3.right, normal);
            Assert.AreEqual(0f, Vector3.Dot(normal, tangent), 1e-7f);
            Assert.AreEqual(1f, tangent.magnitude, 1e-6f);

            AreClose(Vector3.forward * 2f, Vector3.RotateTowards(Vector3.right, Vector3.forward * 2f, 10f, 10f), 1e-6f);
            Vector3 step = Vector3.RotateTowards(Vector3.right, Vector3.forward, 0.1f, 0f);
            Assert.AreEqual(0.1f, Vector3.AngleBetween(Vector3.right, step), 1e-6f);
            AreExactly(new Vector3(0f, 0f, 0.5f), Vector3.RotateTowards(Vector3.zero, Vector3.forward, 1f, 0.5f));
        }

        [Test]
        public void TextFormsListTheComponents()
        {
            Assert.AreEqual("(1.0, 2.5, -3.0)", new Vector3(1f, 2.5f, -3f).ToString());
            Assert.AreEqual("(1.00, 2.50)", new Vector2(1f, 2.5f).ToString("F2"));
            Assert.AreEqual("(1.0, 2.0, 3.0, 4.0)", new Vector4(1f, 2f, 3f, 4f).ToString());
        }
    }
}
