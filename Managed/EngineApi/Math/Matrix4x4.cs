// A 4x4 float matrix stored column by column (mRC: row R, column C; storage index R + 4C). Points
// are column vectors, so the translation lies in the fourth column. Inversion, transposition, the
// identity test and the TRS and projection builders are computed natively.
using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public struct Matrix4x4
    {
        public float m00, m10, m20, m30;
        public float m01, m11, m21, m31;
        public float m02, m12, m22, m32;
        public float m03, m13, m23, m33;

        // The combined index alone is range-checked, so this[4, 0] is m01.
        public float this[int row, int column]
        {
            get { return this[row + column * 4]; }
            set { this[row + column * 4] = value; }
        }

        public float this[int index]
        {
            get
            {
                switch (index)
                {
                    case 0: return m00;
                    case 1: return m10;
                    case 2: return m20;
                    case 3: return m30;
                    case 4: return m01;
                    case 5: return m11;
                    case 6: return m21;
                    case 7: return m31;
                    case 8: return m02;
                    case 9: return m12;
                    case 10: return m22;
                    case 11: return m32;
                    case 12: return m03;
                    case 13: return m13;
                    case 14: return m23;
                    case 15: return m33;
                    default: throw new IndexOutOfRangeException("Invalid matrix index!");
                }
            }
            set
            {
                switch (index)
                {
                    case 0: m00 = value; break;
                    case 1: m10 = value; break;
                    case 2: m20 = value; break;
                    case 3: m30 = value; break;
                    case 4: m01 = value; break;
                    case 5: m11 = value; break;
                    case 6: m21 = value; break;
                    case 7: m31 = value; break;
                    case 8: m02 = value; break;
                    case 9: m12 = value; break;
                    case 10: m22 = value; break;
                    case 11: m32 = value; break;
                    case 12: m03 = value; break;
                    case 13: m13 = value; break;
                    case 14: m23 = value; break;
                    case 15: m33 = value; break;
                    default: throw new IndexOutOfRangeException("Invalid matrix index!");
                }
            }
        }

        public override int GetHashCode()
        {
            return GetColumn(0).GetHashCode() ^ GetColumn(1).GetHashCode() << 2 ^ GetColumn(2).GetHashCode() >> 2 ^
                   GetColumn(3).GetHashCode() >> 1;
        }

        public override bool Equals(object other)
        {
            if (!(other is Matrix4x4))
                return false;
            Matrix4x4 m = (Matrix4x4)other;
            return GetColumn(0).Equals(m.GetColumn(0)) && GetColumn(1).Equals(m.GetColumn(1)) &&
                   GetColumn(2).Equals(m.GetColumn(2)) && GetColumn(3).Equals(m.GetColumn(3));
        }

        public static Matrix4x4 operator *(Matrix4x4 lhs, Matrix4x4 rhs)
        {
            Matrix4x4 result;
            result.m00 = Row(lhs.m00, lhs.m01, lhs.m02, lhs.m03, rhs.m00, rhs.m10, rhs.m20, rhs.m30);
            result.m01 = Row(lhs.m00, lhs.m01, lhs.m02, lhs.m03, rhs.m01, rhs.m11, rhs.m21, rhs.m31);
            result.m02 = Row(lhs.m00, lhs.m01, lhs.m02, lhs.m03, rhs.m02, rhs.m12, rhs.m22, rhs.m32);
            result.m03 = Row(lhs.m00, lhs.m01, lhs.m02, lhs.m03, rhs.m03, rhs.m13, rhs.m23, rhs.m33);
            result.m10 = Row(lhs.m10, lhs.m11, lhs.m12, lhs.m13, rhs.m00, rhs.m10, rhs.m20, rhs.m30);
            result.m11 = Row(lhs.m10, lhs.m11, lhs.m12, lhs.m13, rhs.m01, rhs.m11, rhs.m21, rhs.m31);
            result.m12 = Row(lhs.m10, lhs.m11, lhs.m12, lhs.m13, rhs.m02, rhs.m12, rhs.m22, rhs.m32);
            result.m13 = Row(lhs.m10, lhs.m11, lhs.m12, lhs.m13, rhs.m03, rhs.m13, rhs.m23, rhs.m33);
            result.m20 = Row(lhs.m20, lhs.m21, lhs.m22, lhs.m23, rhs.m00, rhs.m10, rhs.m20, rhs.m30);
            result.m21 = Row(lhs.m20, lhs.m21, lhs.m22, lhs.m23, rhs.m01, rhs.m11, rhs.m21, rhs.m31);
            result.m22 = Row(lhs.m20, lhs.m21, lhs.m22, lhs.m23, rhs.m02, rhs.m12, rhs.m22, rhs.m32);
            result.m23 = Row(lhs.m20, lhs.m21, lhs.m22, lhs.m23, rhs.m03, rhs.m13, rhs.m23, rhs.m33);
            result.m30 = Row(lhs.m30, lhs.m31, lhs.m32, lhs.m33, rhs.m00, rhs.m10, rhs.m20, rhs.m30);
            result.m31 = Row(lhs.m30, lhs.m31, lhs.m32, lhs.m33, rhs.m01, rhs.m11, rhs.m21, rhs.m31);
            result.m32 = Row(lhs.m30, lhs.m31, lhs.m32, lhs.m33, rhs.m02, rhs.m12, rhs.m22, rhs.m32);
            result.m33 = Row(lhs.m30, lhs.m31, lhs.m32, lhs.m33, rhs.m03, rhs.m13, rhs.m23, rhs.m33);
            return result;
        }

        public static Vector4 operator *(Matrix4x4 lhs, Vector4 v)
        {
            Vector4 result;
            result.x = Row(lhs.m00, lhs.m01, lhs.m02, lhs.m03, v.x, v.y, v.z, v.w);
            result.y = Row(lhs.m10, lhs.m11, lhs.m12, lhs.m13, v.x, v.y, v.z, v.w);
            result.z = Row(lhs.m20, lhs.m21, lhs.m22, lhs.m23, v.x, v.y, v.z, v.w);
            result.w = Row(lhs.m30, lhs.m31, lhs.m32, lhs.m33, v.x, v.y, v.z, v.w);
            return result;
        }

        // Four products summed left to right, each step a float.
        static float Row(float a0, float a1, float a2, float a3, float b0, float b1, float b2, float b3)
        {
            return (float)((float)((float)(a0 * b0) + (float)(a1 * b1)) + (float)(a2 * b2)) + (float)(a3 * b3);
        }

        static float Row(float a0, float a1, float a2, float b0, float b1, float b2)
        {
            return (float)((float)(a0 * b0) + (float)(a1 * b1)) + (float)(a2 * b2);
        }

        public static bool operator ==(Matrix4x4 lhs, Matrix4x4 rhs)
        {
            return lhs.GetColumn(0) == rhs.GetColumn(0) && lhs.GetColumn(1) == rhs.GetColumn(1) &&
                   lhs.GetColumn(2) == rhs.GetColumn(2) && lhs.GetColumn(3) == rhs.GetColumn(3);
        }

        public static bool operator !=(Matrix4x4 lhs, Matrix4x4 rhs) { return !(lhs == rhs); }

        public Vector4 GetColumn(int i) { return new Vector4(this[0, i], this[1, i], this[2, i], this[3, i]); }
        public Vector4 GetRow(int i) { return new Vector4(this[i, 0], this[i, 1], this[i, 2], this[i, 3]); }

        public void SetColumn(int i, Vector4 v)
        {
            this[0, i] = v.x;
            this[1, i] = v.y;
            this[2, i] = v.z;
            this[3, i] = v.w;
        }

        public void SetRow(int i, Vector4 v)
        {
            this[i, 0] = v.x;
            this[i, 1] = v.y;
            this[i, 2] = v.z;
            this[i, 3] = v.w;
        }

        // No guard against w = 0: the result then holds infinities or NaN.
        public Vector3 MultiplyPoint(Vector3 v)
        {
            Vector3 result;
            result.x = Row(m00, m01, m02, v.x, v.y, v.z) + m03;
            result.y = Row(m10, m11, m12, v.x, v.y, v.z) + m13;
            result.z = Row(m20, m21, m22, v.x, v.y, v.z) + m23;
            float w = Row(m30, m31, m32, v.x, v.y, v.z) + m33;
            w = 1f / w;
            result.x *= w;
            result.y *= w;
            result.z *= w;
            return result;
        }

        public Vector3 MultiplyPoint3x4(Vector3 v)
        {
            Vector3 result;
            result.x = Row(m00, m01, m02, v.x, v.y, v.z) + m03;
            result.y = Row(m10, m11, m12, v.x, v.y, v.z) + m13;
            result.z = Row(m20, m21, m22, v.x, v.y, v.z) + m23;
            return result;
        }

        public Vector3 MultiplyVector(Vector3 v)
        {
            Vector3 result;
            result.x = Row(m00, m01, m02, v.x, v.y, v.z);
            result.y = Row(m10, m11, m12, v.x, v.y, v.z);
            result.z = Row(m20, m21, m22, v.x, v.y, v.z);
            return result;
        }

        public static Matrix4x4 Scale(Vector3 v)
        {
            Matrix4x4 m = zero;
            m.m00 = v.x;
            m.m11 = v.y;
            m.m22 = v.z;
            m.m33 = 1f;
            return m;
        }

        public static Matrix4x4 zero { get { return new Matrix4x4(); } }

        public static Matrix4x4 identity
        {
            get
            {
                Matrix4x4 m = new Matrix4x4();
                m.m00 = 1f;
                m.m11 = 1f;
                m.m22 = 1f;
                m.m33 = 1f;
                return m;
            }
        }

        public Matrix4x4 inverse { get { return Inverse(this); } }
        public Matrix4x4 transpose { get { return Transpose(this); } }

        public static Matrix4x4 Inverse(Matrix4x4 m)
        {
            Matrix4x4 value;
            INTERNAL_CALL_Inverse(ref m, out value);
            return value;
        }

        public static Matrix4x4 Transpose(Matrix4x4 m)
        {
            Matrix4x4 value;
            INTERNAL_CALL_Transpose(ref m, out value);
            return value;
        }

        // False for a singular matrix; dest is then all zero.
        public static bool Invert(Matrix4x4 inMatrix, out Matrix4x4 dest) { return INTERNAL_CALL_Invert(ref inMatrix, out dest); }

        public extern bool isIdentity
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public void SetTRS(Vector3 pos, Quaternion q, Vector3 s) { this = TRS(pos, q, s); }

        public static Matrix4x4 TRS(Vector3 pos, Quaternion q, Vector3 s)
        {
            Matrix4x4 value;
            INTERNAL_CALL_TRS(ref pos, ref q, ref s, out value);
            return value;
        }

        public static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
        {
            Matrix4x4 value;
            Ortho(left, right, bottom, top, zNear, zFar, out value);
            return value;
        }

        public static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar)
        {
            Matrix4x4 value;
            Perspective(fov, aspect, zNear, zFar, out value);
            return value;
        }

        public override string ToString()
        {
            return StringFormatHelper.Format(
                "{0:F5}\t{1:F5}\t{2:F5}\t{3:F5}\n{4:F5}\t{5:F5}\t{6:F5}\t{7:F5}\n{8:F5}\t{9:F5}\t{10:F5}\t{11:F5}\n{12:F5}\t{13:F5}\t{14:F5}\t{15:F5}\n",
                new object[] { m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33 });
        }

        public string ToString(string format)
        {
            return StringFormatHelper.Format(
                "{0}\t{1}\t{2}\t{3}\n{4}\t{5}\t{6}\t{7}\n{8}\t{9}\t{10}\t{11}\n{12}\t{13}\t{14}\t{15}\n",
                new object[] { m00.ToString(format), m01.ToString(format), m02.ToString(format), m03.ToString(format),
                               m10.ToString(format), m11.ToString(format), m12.ToString(format), m13.ToString(format),
                               m20.ToString(format), m21.ToString(format), m22.ToString(format), m23.ToString(format),
                               m30.ToString(format), m31.ToString(format), m32.ToString(format), m33.ToString(format) });
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Inverse(ref Matrix4x4 m, out Matrix4x4 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Transpose(ref Matrix4x4 m, out Matrix4x4 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern bool INTERNAL_CALL_Invert(ref Matrix4x4 inMatrix, out Matrix4x4 dest);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_TRS(ref Vector3 pos, ref Quaternion q, ref Vector3 s, out Matrix4x4 value);
        // The projection builders' internal calls carry the members' own names; the result comes back
        // through the trailing reference.
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Ortho(float left, float right, float bottom, float top, float zNear, float zFar,
                                 out Matrix4x4 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Perspective(float fov, float aspect, float zNear, float zFar, out Matrix4x4 value);
    }
}
