namespace Flow
{
    // The same curves as EaseQuintic under a second name.
    public static class EaseQuinticAlt
    {
        public static double EaseIn(double t, double b, double c, double d) { return EaseQuintic.EaseIn(t, b, c, d); }

        public static double EaseOut(double t, double b, double c, double d) { return EaseQuintic.EaseOut(t, b, c, d); }

        public static double EaseInOut(double t, double b, double c, double d)
        {
            return EaseQuintic.EaseInOut(t, b, c, d);
        }
    }
}
