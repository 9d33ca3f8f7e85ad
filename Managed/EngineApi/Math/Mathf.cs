// Single-precision math: class-library wrappers, clamping and interpolation, damping, approximate
// comparison, and the power-of-two, colour-space and noise functions computed natively. Comparisons
// are ordered, so the branch a NaN takes follows from each test as written.
using System;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public static class Mathf
    {
        public static float Sin(float f) { return (float)Math.Sin(f); }
        public static float Cos(float f) { return (float)Math.Cos(f); }
        public static float Tan(float f) { return (float)Math.Tan(f); }
        public static float Asin(float f) { return (float)Math.Asin(f); }
        public static float Acos(float f) { return (float)Math.Acos(f); }
        public static float Atan(float f) { return (float)Math.Atan(f); }
        public static float Atan2(float y, float x) { return (float)Math.Atan2(y, x); }
        public static float Sqrt(float f) { return (float)Math.Sqrt(f); }
        public static float Abs(float f) { return Math.Abs(f); }
        public static int Abs(int value) { return Math.Abs(value); }
        public static float Pow(float f, float p) { return (float)Math.Pow(f, p); }
        public static float Exp(float power) { return (float)Math.Exp(power); }
        public static float Log(float f, float p) { return (float)Math.Log(f, p); }
        public static float Log(float f) { return (float)Math.Log(f); }
        public static float Log10(float f) { return (float)Math.Log10(f); }
        public static float Ceil(float f) { return (float)Math.Ceiling(f); }
        public static float Floor(float f) { return (float)Math.Floor(f); }
        public static float Round(float f) { return (float)Math.Round(f); }
        public static int CeilToInt(float f) { return SaturatingToInt(Math.Ceiling(f)); }
        public static int FloorToInt(float f) { return SaturatingToInt(Math.Floor(f)); }
        public static int RoundToInt(float f) { return SaturatingToInt(Math.Round(f)); }

        // The conversion of an out-of-range double to int is unspecified, so the limits and NaN are
        // written out: beyond the range the nearest limit, NaN 0.
        static int SaturatingToInt(double value)
        {
            if (Double.IsNaN(value))
                return 0;
            if (value >= 2147483647.0)
                return Int32.MaxValue;
            if (value <= -2147483648.0)
                return Int32.MinValue;
            return (int)value;
        }

        public static float Min(float a, float b) { return a < b ? a : b; }
        public static float Max(float a, float b) { return a > b ? a : b; }
        public static int Min(int a, int b) { return a < b ? a : b; }
        public static int Max(int a, int b) { return a > b ? a : b; }

        public static float Min(params float[] values)
        {
            int count = values.Length;
            if (count == 0)
                return 0f;
            float result = values[0];
            for (int i = 1; i < count; i++)
                if (values[i] < result)
                    result = values[i];
            return result;
        }

        public static float Max(params float[] values)
        {
            int count = values.Length;
            if (count == 0)
                return 0f;
            float result = values[0];
            for (int i = 1; i < count; i++)
                if (values[i] > result)
                    result = values[i];
            return result;
        }

        public static int Min(params int[] values)
        {
            int count = values.Length;
            if (count == 0)
                return 0;
            int result = values[0];
            for (int i = 1; i < count; i++)
                if (values[i] < result)
                    result = values[i];
            return result;
        }

        public static int Max(params int[] values)
        {
            int count = values.Length;
            if (count == 0)
                return 0;
            int result = values[0];
            for (int i = 1; i < count; i++)
                if (values[i] > result)
                    result = values[i];
            return result;
        }

        public static float Sign(float f) { return f >= 0f ? 1f : -1f; }

        public static float Clamp(float value, float min, float max)
        {
            if (value < min)
                return min;
            if (value > max)
                return max;
            return value;
        }

        public static int Clamp(int value, int min, int max)
        {
            if (value < min)
                return min;
            if (value > max)
                return max;
            return value;
        }

        public static float Clamp01(float value)
        {
            if (value < 0f)
                return 0f;
            if (value > 1f)
                return 1f;
            return value;
        }

        public static float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }

        public static float LerpAngle(float a, float b, float t)
        {
            float delta = Repeat(b - a, 360f);
            if (delta > 180f)
                delta -= 360f;
            return a + delta * Clamp01(t);
        }

        public static float MoveTowards(float current, float target, float maxDelta)
        {
            if (Abs(target - current) <= maxDelta)
                return target;
            return current + Sign(target - current) * maxDelta;
        }

        public static float MoveTowardsAngle(float current, float target, float maxDelta)
        {
            target = current + DeltaAngle(current, target);
            return MoveTowards(current, target, maxDelta);
        }

        public static float SmoothStep(float from, float to, float t)
        {
            t = Clamp01(t);
            t = -2f * t * t * t + 3f * t * t;
            return to * t + from * (1f - t);
        }

        public static float Gamma(float value, float absmax, float gamma)
        {
            bool negative = value < 0f;
            float absolute = Abs(value);
            if (absolute > absmax)
                return negative ? -absolute : absolute;
            float result = Pow(absolute / absmax, gamma) * absmax;
            return negative ? -result : result;
        }

        public static bool Approximately(float a, float b)
        {
            return Abs(b - a) < Max(1E-06f * Max(Abs(a), Abs(b)), 9.40395481E-38f);
        }

        public static float SmoothDamp(float current, float target, ref float currentVelocity, float smoothTime,
                                       float maxSpeed)
        {
            float deltaTime = Time.deltaTime;
            return SmoothDamp(current, target, ref currentVelocity, smoothTime, maxSpeed, deltaTime);
        }

        public static float SmoothDamp(float current, float target, ref float currentVelocity, float smoothTime)
        {
            float deltaTime = Time.deltaTime;
            return SmoothDamp(current, target, ref currentVelocity, smoothTime, float.PositiveInfinity, deltaTime);
        }

        public static float SmoothDamp(float current, float target, ref float currentVelocity, float smoothTime,
                                       float maxSpeed, float deltaTime)
        {
            // A step of no time (a paused game) moves nothing; the overshoot guard would otherwise
            // divide 0 by 0 into the velocity.
            if (!(deltaTime > 0f))
                return current;
            smoothTime = Max(0.0001f, smoothTime);
            float omega = 2f / smoothTime;
            float x = omega * deltaTime;
            float decay = 1f / (1f + x + 0.48f * x * x + 0.235f * x * x * x);
            float change = current - target;
            float requestedTarget = target;
            float maxChange = maxSpeed * smoothTime;
            change = Clamp(change, -maxChange, maxChange);
            target = current - change;
            float temp = (currentVelocity + omega * change) * deltaTime;
            currentVelocity = (currentVelocity - omega * temp) * decay;
            float output = target + (change + temp) * decay;
            if (requestedTarget - current > 0f == output > requestedTarget)
            {
                output = requestedTarget;
                currentVelocity = (output - requestedTarget) / deltaTime;
            }
            return output;
        }

        public static float SmoothDampAngle(float current, float target, ref float currentVelocity, float smoothTime,
                                            float maxSpeed)
        {
            float deltaTime = Time.deltaTime;
            return SmoothDampAngle(current, target, ref currentVelocity, smoothTime, maxSpeed, deltaTime);
        }

        public static float SmoothDampAngle(float current, float target, ref float currentVelocity, float smoothTime)
        {
            float deltaTime = Time.deltaTime;
            return SmoothDampAngle(current, target, ref currentVelocity, smoothTime, float.PositiveInfinity, deltaTime);
        }

        public static float SmoothDampAngle(float current, float target, ref float currentVelocity, float smoothTime,
                                            float maxSpeed, float deltaTime)
        {
            target = current + DeltaAngle(current, target);
            return SmoothDamp(current, target, ref currentVelocity, smoothTime, maxSpeed, deltaTime);
        }

        public static float Repeat(float t, float length)
        {
            float cycles = t / length;
            return t - Floor(cycles) * length;
        }

        public static float PingPong(float t, float length)
        {
            t = Repeat(t, length * 2f);
            return length - Abs(t - length);
        }

        public static float InverseLerp(float from, float to, float value)
        {
            if (from < to)
            {
                if (value < from)
                    return 0f;
                if (value > to)
                    return 1f;
                return (value - from) / (to - from);
            }
            if (from > to)
            {
                if (value < to)
                    return 1f;
                if (value > from)
                    return 0f;
                return 1f - (value - to) / (from - to);
            }
            return 0f;
        }

        public static float DeltaAngle(float current, float target)
        {
            float delta = Repeat(target - current, 360f);
            if (delta > 180f)
                delta -= 360f;
            return delta;
        }

        public static bool LineIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4, ref Vector2 result)
        {
            float bx = p2.x - p1.x, by = p2.y - p1.y;
            float dx = p4.x - p3.x, dy = p4.y - p3.y;
            float denominator = bx * dy - by * dx;
            if (denominator == 0f)
                return false;
            float cx = p3.x - p1.x, cy = p3.y - p1.y;
            float t = (cx * dy - cy * dx) / denominator;
            result = new Vector2(p1.x + t * bx, p1.y + t * by);
            return true;
        }

        public static bool LineSegmentIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4, ref Vector2 result)
        {
            float bx = p2.x - p1.x, by = p2.y - p1.y;
            float dx = p4.x - p3.x, dy = p4.y - p3.y;
            float denominator = bx * dy - by * dx;
            if (denominator == 0f)
                return false;
            float cx = p3.x - p1.x, cy = p3.y - p1.y;
            float t = (cx * dy - cy * dx) / denominator;
            if (t < 0f || t > 1f)
                return false;
            float u = (cx * by - cy * bx) / denominator;
            if (u < 0f || u > 1f)
                return false;
            result = new Vector2(p1.x + t * bx, p1.y + t * by);
            return true;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int ClosestPowerOfTwo(int value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool IsPowerOfTwo(int value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int NextPowerOfTwo(int value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float GammaToLinearSpace(float value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float LinearToGammaSpace(float value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float PerlinNoise(float x, float y);
    }
}
