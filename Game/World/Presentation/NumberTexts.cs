namespace World
{
    // The decimal texts of small non-negative numbers, each made once: damage numbers and health lines
    // show the same few values again and again, and every ToString makes a new string. Main thread only.
    public static class NumberTexts
    {
        // Numbers from 0 up to this one, excluded, are kept.
        public const int kKeptBelow = 4096;

        static readonly string[] s_Texts = new string[kKeptBelow];

        public static string Of(int value)
        {
            if (value < 0 || value >= kKeptBelow)
                return value.ToString();
            return s_Texts[value] ?? (s_Texts[value] = value.ToString());
        }
    }
}
