// Quaternion: Euler conversions in the z, x, y order and their round trips, angles, the signed-dot
// equality, and the native constructions and interpolations.
using System;
using NorvoEngine;
using NUnit.Framework;

namespace NorvoTests
{
    [TestFixture]
    public class QuaternionTests
    {
        static void AreClose(Vector3 expected, Vector3 actual, float tolerance)
        {
            Assert.AreEqual(expected.x, actual.x, tolerance, "x of " + actual.ToString("R"));
            Assert.AreEqual(expected.y, actual.y, tolerance, "y of " + actual.ToString("R"));
            Assert.AreEqual(expected.z, actual.z, tolerance, "z of " + actual.ToString("R"));
        }

        static void AreClose(Quaternion expected, Quaternion actual, float tolerance)
        {
            Assert.AreEqual(expected.x, actual.x, tolerance, "x of " + actual.ToString("R"));
            Assert.AreEqual(expected.y, actual.y, tolerance, "y of " + actual.ToString("R"));
            Assert.AreEqual(expected.z, actual.z, tolerance, "z of " + actual.ToString("R"));
            Assert.AreEqual(expected.w, actual.w, tolerance, "w of " + actual.ToString("R"));
        }

        static Quaternion AboutX(float degrees) { return Quaternion.AngleAxis(degrees, Vector3.right); }
        static Quaternion AboutY(float degrees) { return Quaternion.AngleAxis(degrees, Vector3.up); }
        static Quaternion AboutZ(float degrees) { return Quaternion.AngleAxis(degrees, Vector3.forward); }

        [TestCase(10f, 20f, 30f)]
        [TestCase(0f, 90f, 0f)]
        [TestCase(45f, 300f, 170f)]
        [TestCase(80f, 5f, 350f)]
        [TestCase(300f, 200f, 100f)]
        public void EulerAnglesRoundTrip(float x, float y, float z)
        {
            Quaternion q = Quaternion.Euler(x, y, z);
            // About z first, then x, then y.
            Quaternion composed = AboutY(y) * AboutX(x) * AboutZ(z);
            Assert.AreEqual(1f, Mathf.Abs(Quaternion.Dot(q, composed)), 1e-6f);
            Assert.AreEqual(1f, Mathf.Abs(Quaternion.Dot(q, Quaternion.Euler(q.eulerAngles))), 1e-6f);
            Vector3 back = q.eulerAngles;
            Assert.That(back.x, Is.InRange(-0.0058f, 360f));
            Assert.That(back.y, Is.InRange(-0.0058f, 360f));
            Assert.That(back.z, Is.InRange(-0.0058f, 360f));
        }

        [Test]
        public void EulerAnglesReadBackWrapped()
        {
            Assert.AreEqual(350f, AboutY(-10f).eulerAngles.y, 1e-3f);
            AreClose(new Vector3(10f, 20f, 30f), Quaternion.Euler(10f, 20f, 30f).eulerAngles, 1e-3f);
            // The gimbal cases put the whole turn into y.
            Vector3 up = Quaternion.Euler(90f, 30f, 0f).eulerAngles;
            Assert.AreEqual(90f, up.x, 1e-3f);
            Assert.AreEqual(0f, up.z);
            Vector3 down = Quaternion.Euler(-90f, 30f, 0f).eulerAngles;
            Assert.AreEqual(270f, down.x, 1e-3f);
            Assert.AreEqual(0f, down.z);
            Quaternion viaSetter = Quaternion.identity;
            viaSetter.eulerAngles = new Vector3(10f, 20f, 30f);
            Assert.IsTrue(viaSetter.Equals(Quaternion.Euler(10f, 20f, 30f)));
            Assert.IsTrue(Quaternion.EulerRotation(0.1f, 0.2f, 0.3f).Equals(Quaternion.EulerAngles(new Vector3(0.1f, 0.2f, 0.3f))));
            AreClose(new Vector3(0.1f, 0.2f, 0.3f), Quaternion.EulerRotation(0.1f, 0.2f, 0.3f).ToEulerAngles(), 1e-5f);
        }

        [Test]
        public void RotatingVectors()
        {
            Vector3 p = new Vector3(1.5f, -2f, 0.25f);
            Assert.IsTrue(p.Equals(Quaternion.identity * p));
            AreClose(Vector3.right, Quaternion.Euler(0f, 90f, 0f) * Vector3.forward, 1e-6f);
            // Not normalised first: a quarter turn about y at twice unit length distorts the vector.
            Quaternion twice = new Quaternion(0f, 0.70710677f * 2f, 0f, 0.70710677f * 2f);
            AreClose(new Vector3(-3f, 0f, -4f), twice * Vector3.right, 1e-5f);
        }

        [TestCase(10f, 20f, 30f)]
        [TestCase(0f, 50f, 0f)]
        [TestCase(33f, 0f, 271f)]
        [TestCase(359f, 359f, 359f)]
        [TestCase(0.1f, 0f, 0f)]
        public void AngleOfEqualAndOppositeRotations(float x, float y, float z)
        {
            Quaternion q = Quaternion.Euler(x, y, z);
            Quaternion minus = new Quaternion(-q.x, -q.y, -q.z, -q.w);
            Assert.AreEqual(0f, Quaternion.Angle(q, q));
            Assert.AreEqual(0f, Quaternion.Angle(q, minus));
            Assert.AreEqual(0f, Quaternion.Angle(Quaternion.identity, Quaternion.identity));
            Assert.IsFalse(q == minus);
            Assert.IsTrue(q != minus);
            Assert.AreEqual(90f, Quaternion.Angle(Quaternion.identity, AboutY(90f)), 1e-4f);
            Assert.AreEqual(0.5f, Quaternion.Angle(Quaternion.identity, AboutY(0.5f)), 1e-3f);
            Quaternion nan = new Quaternion(float.NaN, 0f, 0f, 1f);
            Assert.IsFalse(nan == Copy.Of(nan));
            Assert.IsFalse(nan != Copy.Of(nan));
            Assert.IsTrue(nan.Equals(nan));
        }

        [Test]
        public void RotateTowards()
        {
            Quaternion a = AboutY(10f), b = AboutY(50f);
            Assert.IsTrue(b.Equals(Quaternion.RotateTowards(b, b, 5f)));
            AreClose(b, Quaternion.RotateTowards(a, b, 1e9f), 1e-6f);
            Assert.AreEqual(15f, Quaternion.Angle(Quaternion.identity, Quaternion.RotateTowards(a, b, 5f)), 1e-3f);
            Assert.AreEqual(5f, Quaternion.Angle(Quaternion.identity, Quaternion.RotateTowards(a, b, -5f)), 1e-3f);
        }

        [Test]
        public void AngleAxisNormalisesThroughTheSine()
        {
            Quaternion q = Quaternion.AngleAxis(90f, new Vector3(0f, 2f, 0f));
            Assert.AreEqual(0f, q.x);
            Assert.AreEqual(0.70710677f, q.y);
            Assert.AreEqual(0f, q.z);
            Assert.AreEqual(0.70710677f, q.w);
            Assert.IsTrue(Quaternion.identity.Equals(Quaternion.AngleAxis(90f, Vector3.zero)));
            Assert.IsTrue(Quaternion.identity.Equals(Quaternion.AngleAxis(90f, new Vector3(float.NaN, 0f, 0f))));
            AreClose(q, Quaternion.AxisAngle(Vector3.up, 1.5707964f), 1e-7f);

            float angle;
            Vector3 axis;
            Quaternion.identity.ToAngleAxis(out angle, out axis);
            Assert.AreEqual(0f, angle);
            Assert.IsTrue(Vector3.right.Equals(axis));
            AboutZ(60f).ToAngleAxis(out angle, out axis);
            Assert.AreEqual(60f, angle, 1e-4f);
            AreClose(Vector3.forward, axis, 1e-6f);
        }

        [Test]
        public void LookAndFromToRotations()
        {
            LogCapture.Start();
            Quaternion zero = Quaternion.LookRotation(Vector3.zero);
            Quaternion up = Quaternion.LookRotation(Vector3.up);
            Assert.AreEqual("3: Look rotation viewing vector is zero\n", LogCapture.Stop());
            Assert.IsTrue(Quaternion.identity.Equals(zero));
            AreClose(Quaternion.FromToRotation(Vector3.forward, Vector3.up), up, 0f);
            AreClose(AboutY(90f), Quaternion.LookRotation(Vector3.right), 1e-6f);
            AreClose(Vector3.up, Quaternion.LookRotation(Vector3.right, Vector3.up) * Vector3.up, 1e-6f);
            AreClose(Vector3.up, Quaternion.FromToRotation(Vector3.right, new Vector3(0f, 5f, 0f)) * Vector3.right, 1e-6f);
            Assert.IsTrue(Quaternion.identity.Equals(Quaternion.FromToRotation(Vector3.zero, Vector3.up)));
        }

        [Test]
        public void Interpolations()
        {
            Quaternion a = AboutY(0f), b = AboutY(90f);
            AreClose(AboutY(45f), Quaternion.Slerp(a, b, 0.5f), 1e-6f);
            AreClose(b, Quaternion.Slerp(a, b, 2f), 1e-6f);
            AreClose(AboutY(135f), Quaternion.UnclampedSlerp(a, b, 1.5f), 1e-5f);
            AreClose(b, Quaternion.Lerp(a, b, 2f), 1e-6f);
            // Opposite signs: the short way, from a towards the negated b.
            Quaternion minusB = new Quaternion(-b.x, -b.y, -b.z, -b.w);
            AreClose(AboutY(45f), Quaternion.Lerp(a, minusB, 0.5f), 1e-6f);
            AreClose(AboutY(45f), Quaternion.Slerp(a, minusB, 0.5f), 1e-6f);
        }

        [Test]
        public void InverseIsTheConjugate()
        {
            Quaternion inverse = Quaternion.Inverse(new Quaternion(0.5f, 0.5f, 0.5f, 0.5f));
            Assert.IsTrue(new Quaternion(-0.5f, -0.5f, -0.5f, 0.5f).Equals(inverse));
            Assert.IsTrue(new Quaternion(-1f, -2f, -3f, 4f).Equals(Quaternion.Inverse(new Quaternion(1f, 2f, 3f, 4f))));
        }

        [Test]
        public void HashAndIndexer()
        {
            Quaternion q = new Quaternion(1f, -2f, 3f, -4f);
            Assert.AreEqual(new Vector4(1f, -2f, 3f, -4f).GetHashCode(), q.GetHashCode());
            Assert.AreEqual(-4f, q[3]);
            Assert.Throws<IndexOutOfRangeException>(delegate { float f = q[4]; });
            Assert.Throws<IndexOutOfRangeException>(delegate { q[-1] = 0f; });
            Assert.IsFalse(q.Equals(new Vector4(1f, -2f, 3f, -4f)));
        }
    }
}
