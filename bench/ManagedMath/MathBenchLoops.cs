// The managed halves of the math benchmark; ManagedMathBench.cpp runs the same loops natively.
using System.Runtime.CompilerServices;
using NorvoEngine;

namespace NorvoBench
{
    // The least a value type of three floats can be: its fields and the operators the loops use, written
    // as the engine's are. Its loops are the runtime's own floor for value types.
    public struct PlainFloat3
    {
        public float x, y, z;

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static PlainFloat3 operator +(PlainFloat3 a, PlainFloat3 b)
        {
            PlainFloat3 r;
            r.x = a.x + b.x;
            r.y = a.y + b.y;
            r.z = a.z + b.z;
            return r;
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static PlainFloat3 operator -(PlainFloat3 a, PlainFloat3 b)
        {
            PlainFloat3 r;
            r.x = a.x - b.x;
            r.y = a.y - b.y;
            r.z = a.z - b.z;
            return r;
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static PlainFloat3 operator *(PlainFloat3 a, float d)
        {
            PlainFloat3 r;
            r.x = a.x * d;
            r.y = a.y * d;
            r.z = a.z * d;
            return r;
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static PlainFloat3 Cross(PlainFloat3 lhs, PlainFloat3 rhs)
        {
            PlainFloat3 r;
            r.x = lhs.y * rhs.z - lhs.z * rhs.y;
            r.y = lhs.z * rhs.x - lhs.x * rhs.z;
            r.z = lhs.x * rhs.y - lhs.y * rhs.x;
            return r;
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static float Dot(PlainFloat3 lhs, PlainFloat3 rhs) { return lhs.x * rhs.x + lhs.y * rhs.y + lhs.z * rhs.z; }
    }

    public struct PlainFloat4
    {
        public float x, y, z, w;

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static PlainFloat3 operator *(PlainFloat4 q, PlainFloat3 p)
        {
            float x2 = q.x * 2f, y2 = q.y * 2f, z2 = q.z * 2f;
            float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
            float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
            float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
            PlainFloat3 r;
            r.x = (1f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z;
            r.y = (xy + wz) * p.x + (1f - (xx + zz)) * p.y + (yz - wx) * p.z;
            r.z = (xz - wy) * p.x + (yz + wx) * p.y + (1f - (xx + yy)) * p.z;
            return r;
        }
    }

    public static class MathBenchLoops
    {
        static Vector3[] s_Points;
        static Quaternion s_Rotation;
        static PlainFloat3[] s_PlainPoints;
        static PlainFloat4 s_PlainRotation;

        // The inputs, built once outside the timed loops, as the native side builds them.
        public static void Prepare(int count)
        {
            s_Points = new Vector3[count];
            for (int i = 0; i < count; i++)
                s_Points[i] = new Vector3((i % 97) * 0.1f, (i % 89) * 0.2f - 5f, (i % 83) * 0.3f - 9f);
            s_Rotation = Quaternion.Euler(10f, 20f, 30f);
            s_PlainPoints = new PlainFloat3[count];
            for (int i = 0; i < count; i++)
            {
                s_PlainPoints[i].x = s_Points[i].x;
                s_PlainPoints[i].y = s_Points[i].y;
                s_PlainPoints[i].z = s_Points[i].z;
            }
            s_PlainRotation.x = s_Rotation.x;
            s_PlainRotation.y = s_Rotation.y;
            s_PlainRotation.z = s_Rotation.z;
            s_PlainRotation.w = s_Rotation.w;
        }

        // Per point: a cross product, a dot product, a scale, an addition and a subtraction.
        public static float Vector3Operations()
        {
            Vector3[] points = s_Points;
            Vector3 axis = new Vector3(0.3f, 0.5f, 0.8f);
            Vector3 sum = Vector3.zero;
            for (int i = 0; i < points.Length; i++)
            {
                Vector3 p = points[i];
                sum = sum + Vector3.Cross(p, axis) * Vector3.Dot(p, axis) - p;
            }
            return sum.x + sum.y + sum.z;
        }

        // The same work written out on floats: what the JIT makes of it without the value types.
        public static float Vector3OperationsScalar()
        {
            Vector3[] points = s_Points;
            float ax = 0.3f, ay = 0.5f, az = 0.8f;
            float sx = 0f, sy = 0f, sz = 0f;
            for (int i = 0; i < points.Length; i++)
            {
                float px = points[i].x, py = points[i].y, pz = points[i].z;
                float d = px * ax + py * ay + pz * az;
                sx = sx + (py * az - pz * ay) * d - px;
                sy = sy + (pz * ax - px * az) * d - py;
                sz = sz + (px * ay - py * ax) * d - pz;
            }
            return sx + sy + sz;
        }

        public static float Vector3OperationsPlainStruct()
        {
            PlainFloat3[] points = s_PlainPoints;
            PlainFloat3 axis;
            axis.x = 0.3f;
            axis.y = 0.5f;
            axis.z = 0.8f;
            PlainFloat3 sum = new PlainFloat3();
            for (int i = 0; i < points.Length; i++)
            {
                PlainFloat3 p = points[i];
                sum = sum + PlainFloat3.Cross(p, axis) * PlainFloat3.Dot(p, axis) - p;
            }
            return sum.x + sum.y + sum.z;
        }

        public static float RotateVectorsPlainStruct()
        {
            PlainFloat3[] points = s_PlainPoints;
            PlainFloat4 rotation = s_PlainRotation;
            PlainFloat3 sum = new PlainFloat3();
            for (int i = 0; i < points.Length; i++)
                sum = sum + rotation * points[i];
            return sum.x + sum.y + sum.z;
        }

        public static float RotateVectors()
        {
            Vector3[] points = s_Points;
            Quaternion rotation = s_Rotation;
            Vector3 sum = Vector3.zero;
            for (int i = 0; i < points.Length; i++)
                sum = sum + rotation * points[i];
            return sum.x + sum.y + sum.z;
        }

        public static float RotateVectorsScalar()
        {
            Vector3[] points = s_Points;
            Quaternion q = s_Rotation;
            float sx = 0f, sy = 0f, sz = 0f;
            for (int i = 0; i < points.Length; i++)
            {
                // Formed per point, as the operator forms them.
                float x2 = q.x * 2f, y2 = q.y * 2f, z2 = q.z * 2f;
                float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
                float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
                float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
                float px = points[i].x, py = points[i].y, pz = points[i].z;
                sx = sx + ((1f - (yy + zz)) * px + (xy - wz) * py + (xz + wy) * pz);
                sy = sy + ((xy + wz) * px + (1f - (xx + zz)) * py + (yz - wx) * pz);
                sz = sz + ((xz - wy) * px + (yz + wx) * py + (1f - (xx + yy)) * pz);
            }
            return sx + sy + sz;
        }
    }
}
