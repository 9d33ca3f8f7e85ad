using System;

namespace LerpworkEases
{
    // a is the amplitude, p the period (seconds). An amplitude of 0 or below the change's size becomes the
    // change itself; a period of 0 becomes 0.3 of the duration (0.45 for in-out).
    public static class Elastic
    {
        // The single-precision value of 2 pi.
        const float kTwoPi = 6.28318548f;
        const float kPeriodFraction = 0.3f;
        const float kInOutPeriodFraction = 0.45f;

        public static float In(float t, float b, float c, float d) { return In(t, b, c, d, 0f, 0f); }
        public static float Out(float t, float b, float c, float d) { return Out(t, b, c, d, 0f, 0f); }
        public static float InOut(float t, float b, float c, float d) { return InOut(t, b, c, d, 0f, 0f); }

        public static float In(float t, float b, float c, float d, float a, float p)
        {
            if (t == 0f)
                return b;
            float u = t / d;
            if (u == 1f)
                return (float)((double)b + c);
            if (p == 0f)
                p = (float)((double)d * kPeriodFraction);
            float s = Phase(c, p, ref a);
            u = (float)(u - 1.0);
            return (float)(-((double)a * Math.Pow(2.0, 10.0 * u) * Wave(u, d, s, p)) + b);
        }

        public static float Out(float t, float b, float c, float d, float a, float p)
        {
            if (t == 0f)
                return b;
            float u = t / d;
            if (u == 1f)
                return (float)((double)b + c);
            if (p == 0f)
                p = (float)((double)d * kPeriodFraction);
            float s = Phase(c, p, ref a);
            return (float)((double)a * Math.Pow(2.0, -10.0 * u) * Wave(u, d, s, p) + c + b);
        }

        public static float InOut(float t, float b, float c, float d, float a, float p)
        {
            if (t == 0f)
                return b;
            float u = (float)((double)t / ((double)d * 0.5));
            if (u == 2f)
                return (float)((double)b + c);
            if (p == 0f)
                p = (float)((double)d * kInOutPeriodFraction);
            float s = Phase(c, p, ref a);
            if (u < 1f)
            {
                u = (float)(u - 1.0);
                return (float)(-0.5 * ((double)a * Math.Pow(2.0, 10.0 * u) * Wave(u, d, s, p)) + b);
            }
            u = (float)(u - 1.0);
            return (float)((double)a * Math.Pow(2.0, -10.0 * u) * Wave(u, d, s, p) * 0.5 + c + b);
        }

        // The phase shift s, after settling the amplitude.
        static float Phase(float c, float p, ref float a)
        {
            if (a == 0f || (c > 0f && a < c) || (c < 0f && a < -c))
            {
                a = c;
                return (float)((double)p / 4.0);
            }
            return (float)((double)p / kTwoPi * Math.Asin((double)c / a));
        }

        static double Wave(float u, float d, float s, float p)
        {
            return Math.Sin(((double)u * d - s) * kTwoPi / p);
        }
    }
}
