namespace Flow
{
    // Easing with an overshoot s past the ends (1.70158 unless given; in-out widens it by 1.525).
    // (t, b, c, d): elapsed time, start value, total change, duration. A zero duration is not guarded.
    public static class EaseBack
    {
        const double kDefaultOvershoot = 1.70158;
        const double kInOutWidening = 1.525;

        public static double EaseIn(double t, double b, double c, double d) { return EaseIn(t, b, c, d, kDefaultOvershoot); }
        public static double EaseOut(double t, double b, double c, double d) { return EaseOut(t, b, c, d, kDefaultOvershoot); }
        public static double EaseInOut(double t, double b, double c, double d) { return EaseInOut(t, b, c, d, kDefaultOvershoot); }

        public static double EaseIn(double t, double b, double c, double d, double s)
        {
            t /= d;
            return c * t * t * ((s + 1) * t - s) + b;
        }

        public static double EaseOut(double t, double b, double c, double d, double s)
        {
            t = t / d - 1;
            return c * (t * t * ((s + 1) * t + s) + 1) + b;
        }

        public static double EaseInOut(double t, double b, double c, double d, double s)
        {
            t /= d / 2;
            s *= kInOutWidening;
            if (t < 1)
                return c / 2 * (t * t * ((s + 1) * t - s)) + b;
            t -= 2;
            return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
        }
    }
}
