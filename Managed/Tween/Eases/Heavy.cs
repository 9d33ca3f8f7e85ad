namespace LerpworkEases
{
    // The quintic equations under the Heavy kinds: functions of their own, so the two families are told
    // apart by identity.
    public static class Heavy
    {
        public static float In(float t, float b, float c, float d, float unusedOvershoot, float unusedPeriod)
        {
            float u = t / d;
            return (float)((double)c * u * u * u * u * u + b);
        }

        public static float Out(float t, float b, float c, float d, float unusedOvershoot, float unusedPeriod)
        {
            float u = (float)((double)t / d - 1.0);
            return (float)((double)c * ((double)u * u * u * u * u + 1.0) + b);
        }

        public static float InOut(float t, float b, float c, float d, float unusedOvershoot, float unusedPeriod)
        {
            float u = (float)((double)t / ((double)d * 0.5));
            if (u < 1f)
                return (float)((double)c * 0.5 * u * u * u * u * u + b);
            u = (float)(u - 2.0);
            return (float)((double)c * 0.5 * ((double)u * u * u * u * u + 2.0) + b);
        }
    }
}
