namespace Flow
{
    // Second-power easing. (t, b, c, d) as in EaseBack.
    public static class EaseQuadratic
    {
        public static double EaseIn(double t, double b, double c, double d)
        {
            t /= d;
            return c * t * t + b;
        }

        public static double EaseOut(double t, double b, double c, double d)
        {
            t /= d;
            return -c * t * (t - 2) + b;
        }

        public static double EaseInOut(double t, double b, double c, double d)
        {
            t /= d / 2;
            if (t < 1)
                return c / 2 * t * t + b;
            t -= 1;
            return -c / 2 * (t * (t - 2) - 1) + b;
        }
    }
}
