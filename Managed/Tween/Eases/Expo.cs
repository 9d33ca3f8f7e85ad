using System;

namespace LerpworkEases
{
    public static class Expo
    {
        // The in ease ends this fraction of the change short of the end, so it starts exactly at b.
        const float kInShortfall = 0.001f;

        public static float In(float t, float b, float c, float d, float unusedOvershoot, float unusedPeriod)
        {
            if (t == 0f)
                return b;
            return (float)((double)c * Math.Pow(2.0, 10.0 * ((double)t / d - 1.0)) + b - (double)c * kInShortfall);
        }

        public static float Out(float t, float b, float c, float d, float unusedOvershoot, float unusedPeriod)
        {
            if (t == d)
                return (float)((double)b + c);
            return (float)((double)c * (1.0 - Math.Pow(2.0, -10.0 * t / d)) + b);
        }

        public static float InOut(float t, float b, float c, float d, float unusedOvershoot, float unusedPeriod)
        {
            if (t == 0f)
                return b;
            if (t == d)
                return (float)((double)b + c);
            float u = (float)((double)t / ((double)d * 0.5));
            if (u < 1f)
                return (float)((double)c * 0.5 * Math.Pow(2.0, 10.0 * (u - 1.0)) + b);
            return (float)((double)c * 0.5 * (2.0 - Math.Pow(2.0, -10.0 * (u - 1.0))) + b);
        }
    }
}
