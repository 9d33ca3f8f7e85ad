// The managed halves of the math benchmark; ManagedMathBench.cpp runs the same loops natively.
using NorvoEngine;

namespace NorvoBench
{
    public static class MathBenchLoops
    {
        static Vector3[] s_Points;
        static Quaternion s_Rotation;

        // The inputs, built once outside the timed loops, as the native side builds them.
        public static void Prepare(int count)
        {
            s_Points = new Vector3[count];
            for (int i = 0; i < count; i++)
                s_Points[i] = new Vector3((i % 97) * 0.1f, (i % 89) * 0.2f - 5f, (i % 83) * 0.3f - 9f);
            s_Rotation = Quaternion.Euler(10f, 20f, 30f);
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

        public static float RotateVectors()
        {
            Vector3[] points = s_Points;
            Quaternion rotation = s_Rotation;
            Vector3 sum = Vector3.zero;
            for (int i = 0; i < points.Length; i++)
                sum = sum + rotation * points[i];
            return sum.x + sum.y + sum.z;
        }
    }
}
