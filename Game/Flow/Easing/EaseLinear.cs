namespace Flow
{
    // No easing: all four are c·t/d + b. (t, b, c, d) as in EaseBack.
    public static class EaseLinear
    {
        public static double EaseNone(double t, double b, double c, double d) { return c * t / d + b; }
        public static double EaseIn(double t, double b, double c, double d) { return c * t / d + b; }
        public static double EaseOut(double t, double b, double c, double d) { return c * t / d + b; }
        public static double EaseInOut(double t, double b, double c, double d) { return c * t / d + b; }
    }
}
