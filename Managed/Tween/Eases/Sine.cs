using System;

namespace LerpworkEases
{
    public static class Sine
    {
        // The single-precision values of pi / 2 and pi.
        const float kHalfPi = 1.57079637f;
        const float kPi = 3.14159274f;

        public static float In(float t, float b, float c, float d, float unusedOvershoot, float unusedPeriod)
        {
            return (float)(-(double)c * Math.Cos((double)t / d * kHalfPi) + c + b);
        }

        public static float Out(float t, float b, float c, float d, float unusedOvershoot, float unusedPeriod)
        {
            return (float)((double)c * Math.Sin((double)t / d * kHalfPi) + b);
        }

        public static float InOut(float t, float b, float c, float d, float unusedOvershoot, float unusedPeriod)
        {
            return (float)(-(double)c * 0.5 * (Math.Cos((double)kPi * t / d) - 1.0) + b);
        }
    }
}
