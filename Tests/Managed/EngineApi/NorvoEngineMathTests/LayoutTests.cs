// The value types cross to native code as raw bytes, so their sizes and field offsets are part of the
// interface with the bindings and with script serialization.
using System;
using System.Runtime.InteropServices;
using NorvoEngine;
using NUnit.Framework;

namespace NorvoTests
{
    [TestFixture]
    public class LayoutTests
    {
        [TestCase(typeof(Vector2), 8, "y", 4)]
        [TestCase(typeof(Vector3), 12, "z", 8)]
        [TestCase(typeof(Vector4), 16, "w", 12)]
        [TestCase(typeof(Quaternion), 16, "w", 12)]
        [TestCase(typeof(Color), 16, "a", 12)]
        [TestCase(typeof(Color32), 4, "a", 3)]
        [TestCase(typeof(Rect), 16, "height", 12)]
        [TestCase(typeof(Matrix4x4), 64, "m01", 16)]
        [TestCase(typeof(Matrix4x4), 64, "m03", 48)]
        [TestCase(typeof(Bounds), 24, "m_Extents", 12)]
        [TestCase(typeof(Ray), 24, "m_Direction", 12)]
        [TestCase(typeof(Ray2D), 16, "m_Direction", 8)]
        [TestCase(typeof(Plane), 16, "m_Distance", 12)]
        public void SizeAndFieldOffset(Type type, int size, string field, int offset)
        {
            Assert.AreEqual(size, Marshal.SizeOf(type));
            Assert.AreEqual(offset, (int)Marshal.OffsetOf(type, field));
        }
    }
}
