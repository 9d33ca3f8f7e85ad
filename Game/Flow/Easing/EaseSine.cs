using System;

namespace Flow
{
    // Quarter and half sine-wave easing. (t, b, c, d) as in EaseBack.
    public static class EaseSine
    {
        const double kHalfPi = 1.5707963267948966;
        const double kPi = 3.141592653589793;

        public static double EaseIn(double t, double b, double c, double d) { return -c * Math.Cos(t / d * kHalfPi) + c + b; }
        public static double EaseOut(double t, double b, double c, double d) { return c * Math.Sin(t / d * kHalfPi) + b; }
        public static double EaseInOut(double t, double b, double c, double d) { return -c / 2 * (Math.Cos(kPi * t / d) - 1) + b; }
    }
}
