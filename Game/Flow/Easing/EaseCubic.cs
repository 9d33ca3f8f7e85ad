namespace Flow
{
    // Third-power easing. (t, b, c, d) as in EaseBack.
    public static class EaseCubic
    {
        public static double EaseIn(double t, double b, double c, double d)
        {
            t /= d;
            return c * t * t * t + b;
        }

        public static double EaseOut(double t, double b, double c, double d)
        {
            t = t / d - 1;
            return c * (t * t * t + 1) + b;
        }

        public static double EaseInOut(double t, double b, double c, double d)
        {
            t /= d / 2;
            if (t < 1)
                return c / 2 * t * t * t + b;
            t -= 2;
            return c / 2 * (t * t * t + 2) + b;
        }
    }
}
