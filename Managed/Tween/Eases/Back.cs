namespace LerpworkEases
{
    // s is the overshoot: how far past the start (in) or the end (out) the ease swings.
    public static class Back
    {
        const float kInOutOvershootScale = 1.525f;

        public static float In(float t, float b, float c, float d, float s, float unusedPeriod)
        {
            float u = t / d;
            return (float)((double)c * u * u * (((double)s + 1.0) * u - s) + b);
        }

        public static float Out(float t, float b, float c, float d, float s, float unusedPeriod)
        {
            float u = (float)((double)t / d - 1.0);
            return (float)((double)c * ((double)u * u * (((double)s + 1.0) * u + s) + 1.0) + b);
        }

        public static float InOut(float t, float b, float c, float d, float s, float unusedPeriod)
        {
            s = (float)((double)s * kInOutOvershootScale);
            float u = (float)((double)t / ((double)d * 0.5));
            if (u < 1f)
                return (float)((double)c / 2.0 * ((double)u * u * (((double)s + 1.0) * u - s)) + b);
            u = (float)(u - 2.0);
            return (float)((double)c / 2.0 * ((double)u * u * (((double)s + 1.0) * u + s) + 2.0) + b);
        }
    }
}
