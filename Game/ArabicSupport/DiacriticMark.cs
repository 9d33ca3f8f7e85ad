namespace ArabicSupport
{
    // A diacritic taken out of a line before shaping, and where it stood in that line.
    public struct DiacriticMark
    {
        public char mark;
        public int index;

        public DiacriticMark(char mark, int index)
        {
            this.mark = mark;
            this.index = index;
        }
    }
}
