namespace LerpworkEases
{
    public static class Bounce
    {
        // The single-precision values of k / 2.75: where each bounce ends, and the middle of each.
        const float kFirstEnd = 0.363636374f;
        const float kSecondEnd = 0.727272749f;
        const float kThirdEnd = 0.909090936f;
        const float kSecondMiddle = 0.545454562f;
        const float kThirdMiddle = 0.818181813f;
        const float kFourthMiddle = 0.954545438f;

        public static float In(float t, float b, float c, float d, float unusedOvershoot, float unusedPeriod)
        {
            return (float)((double)c - Out((float)((double)d - t), 0f, c, d, 0f, 0f) + b);
        }

        public static float Out(float t, float b, float c, float d, float unusedOvershoot, float unusedPeriod)
        {
            float u = t / d;
            if (u < kFirstEnd)
                return (float)((double)c * (7.5625 * u * u) + b);
            if (u < kSecondEnd)
            {
                u = (float)(u - (double)kSecondMiddle);
                return (float)((double)c * (7.5625 * u * u + 0.75) + b);
            }
            if (u < kThirdEnd)
            {
                u = (float)(u - (double)kThirdMiddle);
                return (float)((double)c * (7.5625 * u * u + 0.9375) + b);
            }
            u = (float)(u - (double)kFourthMiddle);
            return (float)((double)c * (7.5625 * u * u + 0.984375) + b);
        }

        public static float InOut(float t, float b, float c, float d, float unusedOvershoot, float unusedPeriod)
        {
            if (t < (double)d * 0.5)
                return (float)(In((float)((double)t * 2.0), 0f, c, d, 0f, 0f) * 0.5 + b);
            return (float)(Out((float)((double)t * 2.0 - d), 0f, c, d, 0f, 0f) * 0.5 + (double)c * 0.5 + b);
        }
    }
}
