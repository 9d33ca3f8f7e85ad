using System;

namespace Flow
{
    // Quarter-circle easing. (t, b, c, d) as in EaseBack.
    public static class EaseCircular
    {
        public static double EaseIn(double t, double b, double c, double d)
        {
            t /= d;
            return -c * (Math.Sqrt(1 - t * t) - 1) + b;
        }

        public static double EaseOut(double t, double b, double c, double d)
        {
            t = t / d - 1;
            return c * Math.Sqrt(1 - t * t) + b;
        }

        public static double EaseInOut(double t, double b, double c, double d)
        {
            t /= d / 2;
            if (t < 1)
                return -c / 2 * (Math.Sqrt(1 - t * t) - 1) + b;
            t -= 2;
            return c / 2 * (Math.Sqrt(1 - t * t) + 1) + b;
        }
    }
}
