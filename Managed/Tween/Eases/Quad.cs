using System.Runtime.CompilerServices;

namespace LerpworkEases
{
    public static class Quad
    {
        public static float In(float t, float b, float c, float d, float unusedOvershoot, float unusedPeriod)
        {
            float u = t / d;
            return (float)((double)c * u * u + b);
        }

        // The default ease, once per tween and update: inlined where it is called by name.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static float Out(float t, float b, float c, float d, float unusedOvershoot, float unusedPeriod)
        {
            float u = t / d;
            return (float)(-(double)c * u * (u - 2.0) + b);
        }

        public static float InOut(float t, float b, float c, float d, float unusedOvershoot, float unusedPeriod)
        {
            float u = (float)((double)t / ((double)d / 2.0));
            if (u < 1f)
                return (float)((double)c / 2.0 * u * u + b);
            u = (float)(u - 1.0);
            return (float)(-(double)c / 2.0 * ((double)u * (u - 2.0) - 1.0) + b);
        }
    }
}
