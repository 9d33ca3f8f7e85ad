// Color and Color32 conversions with their truncation, and Rect edges, containment and overlap.
using System;
using NorvoEngine;
using NUnit.Framework;

namespace NorvoTests
{
    [TestFixture]
    public class ColorTests
    {
        static void AreBytes(byte r, byte g, byte b, byte a, Color32 c)
        {
            Assert.AreEqual(new byte[] { r, g, b, a }, new byte[] { c.r, c.g, c.b, c.a }, c.ToString());
        }

        [Test]
        public void ToColor32Truncates()
        {
            AreBytes(255, 127, 0, 255, new Color(1f, 0.5f, 0f, 1f));
            AreBytes(255, 0, 0, 255, new Color(2f, -1f, float.NaN, 1f));
            AreBytes(254, 0, 1, 255, new Color(0.999f, 0.0039f, 0.004f, 1f));
        }

        [Test]
        public void EveryByteSurvivesTheRoundTrip()
        {
            for (int i = 0; i < 256; i++)
            {
                byte b = (byte)i;
                Color32 back = (Color32)(Color)new Color32(b, b, b, b);
                AreBytes(b, b, b, b, back);
            }
            Color c = new Color32(255, 128, 0, 0);
            Assert.AreEqual(1f, c.r);
            Assert.AreEqual(0.501960814f, c.g);
            Assert.AreEqual(0f, c.a);
        }

        [Test]
        public void Lerps()
        {
            AreBytes(254, 254, 254, 254, Color32.Lerp(new Color32(0, 0, 0, 0), new Color32(255, 255, 255, 255), 0.999f));
            AreBytes(255, 0, 10, 255, Color32.Lerp(new Color32(0, 255, 20, 0), new Color32(255, 0, 10, 255), 2f));
            AreBytes(127, 127, 15, 127, Color32.Lerp(new Color32(0, 255, 20, 0), new Color32(255, 0, 10, 255), 0.5f));
            Color a = new Color(0.1f, 0.2f, 0.3f, 0.4f), b = new Color(0.9f, 0.8f, 0.7f, 0f);
            Assert.IsTrue(b.Equals(Color.Lerp(a, b, 2f)));
            Assert.IsTrue(a.Equals(Color.Lerp(a, b, -1f)));
        }

        [Test]
        public void EqualityGoesThroughVector4()
        {
            Assert.IsFalse(Color.black == Color.clear);
            Assert.IsTrue(Color.black != Color.clear);
            Assert.IsTrue(new Color(0.5f, 0.5f, 0.5f, 1f) == new Color(0.500001f, 0.5f, 0.5f, 1f));
            Assert.IsFalse(new Color(0.5f, 0.5f, 0.5f, 1f).Equals(new Color(0.500001f, 0.5f, 0.5f, 1f)));
            Color nan = new Color(float.NaN, 0f, 0f, 1f);
            Assert.IsFalse(nan == Copy.Of(nan));
            Assert.IsFalse(nan != Copy.Of(nan));
            Assert.AreEqual(((Vector4)Color.yellow).GetHashCode(), Color.yellow.GetHashCode());
            Assert.IsTrue(Color.gray.Equals(Color.grey));
            Assert.Throws<IndexOutOfRangeException>(delegate { float f = Color.red[4]; });
        }

        [Test]
        public void ChannelFunctions()
        {
            Assert.AreEqual(0.299f, Color.red.grayscale);
            Color linear = new Color(1f, 0.5f, 0f, 0.25f).linear;
            Assert.AreEqual(1f, linear.r);
            Assert.AreEqual(Mathf.GammaToLinearSpace(0.5f), linear.g);
            Assert.AreEqual(0.25f, linear.a);
            Assert.AreEqual(0.99999994f, Color.white.gamma.b);
            Assert.AreEqual(1f, Color.white.gamma.a);
            Assert.AreEqual("RGBA(1.000, 0.500, 0.000, 1.000)", new Color(1f, 0.5f, 0f).ToString());
            Assert.AreEqual("RGBA(255, 127, 0, 255)", ((Color32)new Color(1f, 0.5f, 0f)).ToString());
            Assert.AreEqual("RGBA(1.0, 0.5, 0.0, 1.0)", new Color(1f, 0.5f, 0f).ToString("F1"));
        }
    }

    [TestFixture]
    public class RectTests
    {
        static void AreExactly(float x, float y, float width, float height, Rect r)
        {
            Assert.AreEqual(new float[] { x, y, width, height }, new float[] { r.x, r.y, r.width, r.height }, r.ToString());
        }

        [Test]
        public void EdgesKeepTheOppositeEdge()
        {
            AreExactly(5f, 5f, -5f, -5f, Rect.MinMaxRect(5f, 5f, 0f, 0f));
            AreExactly(1f, 2f, 3f, 4f, Rect.MinMaxRect(1f, 2f, 4f, 6f));
            Rect r = new Rect(0f, 0f, 10f, 10f);
            r.xMin = 4f;
            AreExactly(4f, 0f, 6f, 10f, r);
            r = new Rect(0f, 0f, 10f, 10f);
            r.xMax = 4f;
            AreExactly(0f, 0f, 4f, 10f, r);
            r = new Rect(0f, 0f, 10f, 4f);
            r.center = Vector2.zero;
            AreExactly(-5f, -2f, 10f, 4f, r);
            r = new Rect(0f, 0f, 10f, 10f);
            r.min = new Vector2(2f, 3f);
            AreExactly(2f, 3f, 8f, 7f, r);
            r.max = new Vector2(4f, 4f);
            AreExactly(2f, 3f, 2f, 1f, r);
            Assert.AreEqual(4f, r.xMax);
            Assert.AreEqual(4f, r.bottom);
        }

        [Test]
        public void ContainsIsHalfOpen()
        {
            Rect r = new Rect(0f, 0f, 10f, 10f);
            Assert.IsTrue(r.Contains(new Vector2(0f, 0f)));
            Assert.IsTrue(r.Contains(new Vector2(9.999f, 5f)));
            Assert.IsFalse(r.Contains(new Vector2(10f, 5f)));
            Assert.IsFalse(r.Contains(new Vector3(5f, 10f, 0f)));
            Assert.IsFalse(r.Contains(new Vector2(float.NaN, 5f)));

            Rect inverted = new Rect(10f, 0f, -10f, 10f);
            Assert.IsFalse(inverted.Contains(new Vector2(5f, 5f)));
            Assert.IsTrue(inverted.Contains(new Vector3(5f, 5f, 0f), true));
            Assert.IsTrue(inverted.Contains(new Vector3(10f, 5f, 0f), true));
            Assert.IsFalse(inverted.Contains(new Vector3(0f, 5f, 0f), true));
            Assert.IsFalse(inverted.Contains(new Vector3(5f, 5f, 0f), false));
        }

        [Test]
        public void OverlapsIsStrict()
        {
            Rect r = new Rect(0f, 0f, 10f, 10f);
            Assert.IsFalse(r.Overlaps(new Rect(10f, 0f, 5f, 5f)));
            Assert.IsTrue(r.Overlaps(new Rect(9.9f, 9.9f, 1f, 1f)));
            Rect inverted = new Rect(10f, 10f, -10f, -10f);
            Assert.IsFalse(inverted.Overlaps(new Rect(5f, 5f, 1f, 1f)));
            Assert.IsTrue(inverted.Overlaps(new Rect(5f, 5f, 1f, 1f), true));
            AreExactly(10f, 10f, -10f, -10f, inverted);
        }

        [Test]
        public void NormalisedPointsClamp()
        {
            Rect r = new Rect(0f, 0f, 10f, 10f);
            Assert.IsTrue(new Vector2(1f, 0f).Equals(Rect.PointToNormalized(r, new Vector2(20f, -5f))));
            Assert.IsTrue(new Vector2(5f, 10f).Equals(Rect.NormalizedToPoint(r, new Vector2(0.5f, 2f))));
            Assert.IsTrue(new Vector2(0f, 0f).Equals(Rect.PointToNormalized(new Rect(3f, 3f, 0f, 0f), new Vector2(5f, 5f))));
        }

        [Test]
        public void EqualityIsExact()
        {
            Rect a = new Rect(1f, 2f, 3f, 4f);
            Assert.IsFalse(a == new Rect(1.0000001f, 2f, 3f, 4f));
            Assert.IsTrue(a != new Rect(1.0000001f, 2f, 3f, 4f));
            Assert.IsTrue(new Rect(0f, 0f, 1f, 1f) == new Rect(-0f, 0f, 1f, 1f));
            Rect nan = new Rect(float.NaN, 0f, 1f, 1f);
            Assert.IsFalse(nan == Copy.Of(nan));
            Assert.IsTrue(nan != Copy.Of(nan));
            Assert.IsTrue(nan.Equals(nan));
            int h = BitConverter.ToInt32(BitConverter.GetBytes(1f), 0) ^ BitConverter.ToInt32(BitConverter.GetBytes(3f), 0) << 2 ^
                    BitConverter.ToInt32(BitConverter.GetBytes(2f), 0) >> 2 ^ BitConverter.ToInt32(BitConverter.GetBytes(4f), 0) >> 1;
            Assert.AreEqual(h, a.GetHashCode());
        }
    }
}
