namespace LerpworkEases
{
    public static class Linear
    {
        public static float Ease(float t, float b, float c, float d, float unusedOvershoot, float unusedPeriod)
        {
            return (float)((double)c * t / d + b);
        }
    }
}
