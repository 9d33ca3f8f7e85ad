using System;

namespace Flow
{
    // Spring easing with amplitude a and period p. A period of 0 (or none given) is 0.3·d, 0.45·d for
    // in-out; an amplitude below |c| (0 when none given) becomes c. (t, b, c, d) as in EaseBack.
    public static class EaseElastic
    {
        const double kTwoPi = 6.283185307179586;
        const double kPeriodShare = 0.3;
        const double kInOutPeriodShare = 0.45;

        public static double EaseIn(double t, double b, double c, double d) { return EaseIn(t, b, c, d, 0, 0); }
        public static double EaseOut(double t, double b, double c, double d) { return EaseOut(t, b, c, d, 0, 0); }
        public static double EaseInOut(double t, double b, double c, double d) { return EaseInOut(t, b, c, d, 0, 0); }

        public static double EaseIn(double t, double b, double c, double d, double a, double p)
        {
            if (t == 0)
                return b;
            t /= d;
            if (t == 1)
                return b + c;
            if (p == 0)
                p = d * kPeriodShare;
            double s = PhaseShift(c, p, ref a);
            t -= 1;
            return -(a * Math.Pow(2, 10 * t) * Math.Sin((t * d - s) * kTwoPi / p)) + b;
        }

        public static double EaseOut(double t, double b, double c, double d, double a, double p)
        {
            if (t == 0)
                return b;
            t /= d;
            if (t == 1)
                return b + c;
            if (p == 0)
                p = d * kPeriodShare;
            double s = PhaseShift(c, p, ref a);
            return a * Math.Pow(2, -10 * t) * Math.Sin((t * d - s) * kTwoPi / p) + c + b;
        }

        public static double EaseInOut(double t, double b, double c, double d, double a, double p)
        {
            if (t == 0)
                return b;
            t /= d / 2;
            if (t == 2)
                return b + c;
            if (p == 0)
                p = d * kInOutPeriodShare;
            double s = PhaseShift(c, p, ref a);
            bool firstHalf = t < 1;
            t -= 1;
            if (firstHalf)
                return -0.5 * (a * Math.Pow(2, 10 * t) * Math.Sin((t * d - s) * kTwoPi / p)) + b;
            return a * Math.Pow(2, -10 * t) * Math.Sin((t * d - s) * kTwoPi / p) * 0.5 + c + b;
        }

        static double PhaseShift(double c, double p, ref double a)
        {
            if (a < Math.Abs(c))
            {
                a = c;
                return p / 4;
            }
            return p / kTwoPi * Math.Asin(c / a);
        }
    }
}
