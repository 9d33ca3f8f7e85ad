using System;

namespace Flow
{
    // Powers-of-two easing. The ease-in subtracts 0.001·c, so at t = d it ends at b + 0.999·c: that is
    // how the curve is defined, and the other two have no such term. (t, b, c, d) as in EaseBack.
    public static class EaseExponential
    {
        const double kInCorrection = 0.001;

        public static double EaseIn(double t, double b, double c, double d)
        {
            if (t == 0)
                return b;
            return c * Math.Pow(2, 10 * (t / d - 1)) + b - c * kInCorrection;
        }

        public static double EaseOut(double t, double b, double c, double d)
        {
            if (t == d)
                return b + c;
            return c * (1 - Math.Pow(2, -10 * t / d)) + b;
        }

        public static double EaseInOut(double t, double b, double c, double d)
        {
            if (t == 0)
                return b;
            if (t == d)
                return b + c;
            t /= d / 2;
            if (t < 1)
                return c / 2 * Math.Pow(2, 10 * (t - 1)) + b;
            t -= 1;
            return c / 2 * (2 - Math.Pow(2, -10 * t)) + b;
        }
    }
}
