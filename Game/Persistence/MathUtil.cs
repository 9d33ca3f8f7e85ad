namespace Persistence
{
    // Range tests; any comparison with NaN is false.
    public static class MathUtil
    {
        public static bool InRange(float value, float min, float max, bool inclusive)
        {
            return inclusive ? min <= value && value <= max : min < value && value < max;
        }

        public static bool InRangeInt(int value, int min, int max, bool inclusive)
        {
            return inclusive ? min <= value && value <= max : min < value && value < max;
        }
    }
}
