namespace Flow
{
    // The four-arc bounce; in and in-out are built from the out curve. (t, b, c, d) as in EaseBack.
    public static class EaseBounce
    {
        public static double EaseOut(double t, double b, double c, double d)
        {
            t /= d;
            if (t < 1 / 2.75)
                return c * (7.5625 * t * t) + b;
            if (t < 2 / 2.75)
            {
                t -= 1.5 / 2.75;
                return c * (7.5625 * t * t + 0.75) + b;
            }
            if (t < 2.5 / 2.75)
            {
                t -= 2.25 / 2.75;
                return c * (7.5625 * t * t + 0.9375) + b;
            }
            t -= 2.625 / 2.75;
            return c * (7.5625 * t * t + 0.984375) + b;
        }

        public static double EaseIn(double t, double b, double c, double d) { return c - EaseOut(d - t, 0, c, d) + b; }

        public static double EaseInOut(double t, double b, double c, double d)
        {
            if (t < d / 2)
                return EaseIn(t * 2, 0, c, d) * 0.5 + b;
            return EaseOut(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b;
        }
    }
}
