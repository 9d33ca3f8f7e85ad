// Matrix4x4: storage order, products, the Gauss-Jordan inverse with its singular case, and the
// native builders.
using System;
using NorvoEngine;
using NUnit.Framework;

namespace NorvoTests
{
    [TestFixture]
    public class MatrixTests
    {
        static Matrix4x4 Sample()
        {
            Matrix4x4 m = new Matrix4x4();
            for (int i = 0; i < 16; i++)
                m[i] = i * 0.5f + (i % 5 == 0 ? 3f : 0f);
            return m;
        }

        [Test]
        public void StorageIsColumnMajor()
        {
            Matrix4x4 m = new Matrix4x4();
            m[1, 2] = 7f;
            Assert.AreEqual(7f, m.m12);
            Assert.AreEqual(7f, m[9]);
            m[4, 0] = 5f;
            Assert.AreEqual(5f, m.m01);
            Assert.Throws<IndexOutOfRangeException>(delegate { float f = m[0, 4]; });
            Assert.Throws<IndexOutOfRangeException>(delegate { float f = m[16]; });
            Assert.Throws<IndexOutOfRangeException>(delegate { m[-1] = 0f; });
            // Only the combined index is checked: row 4 reaches m01, m02, m03, then fails.
            Matrix4x4 rows = new Matrix4x4();
            Assert.Throws<IndexOutOfRangeException>(delegate { rows.SetRow(4, new Vector4(1f, 2f, 3f, 4f)); });
            Assert.AreEqual(new float[] { 1f, 2f, 3f }, new float[] { rows.m01, rows.m02, rows.m03 });
            Matrix4x4 columns = new Matrix4x4();
            Assert.Throws<IndexOutOfRangeException>(delegate { columns.SetColumn(4, new Vector4(1f, 2f, 3f, 4f)); });
            Assert.IsTrue(Matrix4x4.zero.Equals(columns));
        }

        [Test]
        public void ProductsWithIdentityAndZero()
        {
            Matrix4x4 m = Sample();
            Assert.IsTrue(m.Equals(Matrix4x4.identity * m));
            Assert.IsTrue(m.Equals(m * Matrix4x4.identity));
            Assert.IsTrue(new Matrix4x4().Equals(Matrix4x4.zero));
            Assert.IsTrue(new Matrix4x4() == Matrix4x4.zero);
            Vector4 v = new Vector4(1f, 2f, 3f, 4f);
            Vector4 product = m * v;
            Assert.AreEqual(m.m00 * 1f + m.m01 * 2f + m.m02 * 3f + m.m03 * 4f, product.x);
            Assert.AreEqual(m.m30 * 1f + m.m31 * 2f + m.m32 * 3f + m.m33 * 4f, product.w);
            Assert.IsFalse(m.Equals(m.GetColumn(0)));
            Assert.IsFalse(m.Equals(null));
        }

        [Test]
        public void ToleranceOfEqualityAgainstExactEquals()
        {
            Matrix4x4 a = Sample(), b = Sample();
            b.m23 += 0.000001f;
            Assert.IsTrue(a == b);
            Assert.IsFalse(a != b);
            Assert.IsFalse(a.Equals(b));
            Assert.AreEqual(a.GetColumn(0).GetHashCode() ^ a.GetColumn(1).GetHashCode() << 2 ^
                            a.GetColumn(2).GetHashCode() >> 2 ^ a.GetColumn(3).GetHashCode() >> 1, a.GetHashCode());
        }

        [Test]
        public void InverseOfRegularMatrices()
        {
            Matrix4x4 trs = Matrix4x4.TRS(new Vector3(1f, 2f, 3f), Quaternion.Euler(10f, 20f, 30f), new Vector3(2f, 3f, 4f));
            Matrix4x4 product = trs * trs.inverse;
            Assert.IsTrue(product == Matrix4x4.identity, product.ToString());
            Matrix4x4 inverse;
            Assert.IsTrue(Matrix4x4.Invert(trs, out inverse));
            Assert.IsTrue(inverse.Equals(Matrix4x4.Inverse(trs)));
            // Row swaps by partial pivoting.
            Matrix4x4 swap = Matrix4x4.zero;
            swap.m01 = 1f;
            swap.m10 = 1f;
            swap.m22 = 2f;
            swap.m33 = 1f;
            Matrix4x4 swapped = swap.inverse;
            Assert.AreEqual(1f, swapped.m01);
            Assert.AreEqual(1f, swapped.m10);
            Assert.AreEqual(0.5f, swapped.m22);
            Assert.AreEqual(0f, swapped.m00);
        }

        [Test]
        public void InverseOfSingularMatricesIsZero()
        {
            Matrix4x4 zeroRow = Sample();
            zeroRow.SetRow(2, Vector4.zero);
            Assert.IsTrue(Matrix4x4.zero.Equals(zeroRow.inverse));
            Matrix4x4 dest = Matrix4x4.identity;
            Assert.IsFalse(Matrix4x4.Invert(zeroRow, out dest));
            Assert.IsTrue(Matrix4x4.zero.Equals(dest));

            Matrix4x4 equalColumns = Matrix4x4.identity;
            equalColumns.SetColumn(1, equalColumns.GetColumn(0));
            Assert.IsFalse(Matrix4x4.Invert(equalColumns, out dest));
            Assert.IsTrue(Matrix4x4.zero.Equals(Matrix4x4.Inverse(Matrix4x4.zero)));
        }

        [Test]
        public void IdentityTestAndTranspose()
        {
            Matrix4x4 m = Matrix4x4.identity;
            m.m03 = 0.000009f;
            Assert.IsTrue(m.isIdentity);
            m.m03 = 0.00001f;
            Assert.IsFalse(m.isIdentity);
            m = Matrix4x4.identity;
            m.m22 = 1.000005f;
            Assert.IsTrue(m.isIdentity);
            m.m11 = float.NaN;
            Assert.IsFalse(m.isIdentity);

            Matrix4x4 s = Sample();
            Matrix4x4 t = s.transpose;
            Assert.AreEqual(s.m12, t.m21);
            Assert.AreEqual(s.m30, t.m03);
            Assert.IsTrue(s.Equals(Matrix4x4.Transpose(t)));
        }

        [Test]
        public void BuildersAndPointTransforms()
        {
            Vector3 pos = new Vector3(1f, 2f, 3f);
            Matrix4x4 trs = Matrix4x4.TRS(pos, Quaternion.Euler(0f, 90f, 0f), new Vector3(2f, 2f, 2f));
            Assert.IsTrue(new Vector4(1f, 2f, 3f, 1f).Equals(trs.GetColumn(3)));
            Vector3 moved = trs.MultiplyPoint3x4(Vector3.forward);
            Assert.AreEqual(3f, moved.x, 1e-6f);
            Assert.AreEqual(2f, moved.y, 1e-6f);
            Assert.AreEqual(3f, moved.z, 1e-6f);
            Vector3 turned = trs.MultiplyVector(Vector3.forward);
            Assert.AreEqual(2f, turned.x, 1e-6f);
            Matrix4x4 scale = Matrix4x4.Scale(new Vector3(2f, 3f, 4f));
            Assert.IsTrue(new Vector3(2f, 3f, 4f).Equals(scale.MultiplyPoint(Vector3.one)));

            Matrix4x4 projection = Matrix4x4.Perspective(90f, 2f, 1f, 101f);
            Assert.AreEqual(-1f, projection.m32);
            Assert.AreEqual(0f, projection.m33);
            Assert.AreEqual(-102f / 100f, projection.m22, 1e-6f);
            Assert.AreEqual(0.5f, projection.m00, 1e-6f);
            Vector3 point = new Vector3(1f, 1f, -2f);
            Vector3 divided = projection.MultiplyPoint(point);
            Vector3 undivided = projection.MultiplyPoint3x4(point);
            Assert.AreEqual(undivided.x / 2f, divided.x, 1e-6f);
            Assert.AreEqual(undivided.z / 2f, divided.z, 1e-6f);

            Matrix4x4 ortho = Matrix4x4.Ortho(-2f, 2f, -1f, 1f, 0.5f, 10.5f);
            Assert.AreEqual(0.5f, ortho.m00);
            Assert.AreEqual(1f, ortho.m11);
            Assert.AreEqual(-0.2f, ortho.m22);
            Assert.AreEqual(-1.1f, ortho.m23);
            Assert.AreEqual(1f, ortho.m33);
            Assert.AreEqual(0f, ortho.m03);
        }
    }
}
