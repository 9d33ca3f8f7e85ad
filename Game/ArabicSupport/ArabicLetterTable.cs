using System.Collections.Generic;

namespace ArabicSupport
{
    // The Arabic letters the shaper joins, each with its isolated presentation form. The final, initial
    // and medial forms follow the isolated one at +1, +2 and +3. Built on first use.
    public static class ArabicLetterTable
    {
        static List<KeyValuePair<char, char>> letters;

        static readonly char[,] kPairs = {
            { '\u0621', '\uFE80' }, { '\u0622', '\uFE81' }, { '\u0623', '\uFE83' }, { '\u0624', '\uFE85' },
            { '\u0625', '\uFE87' }, { '\u0626', '\uFE89' }, { '\u0627', '\uFE8D' }, { '\u0628', '\uFE8F' },
            { '\u0629', '\uFE93' }, { '\u062A', '\uFE95' }, { '\u062B', '\uFE99' }, { '\u062C', '\uFE9D' },
            { '\u062D', '\uFEA1' }, { '\u062E', '\uFEA5' }, { '\u062F', '\uFEA9' }, { '\u0630', '\uFEAB' },
            { '\u0631', '\uFEAD' }, { '\u0632', '\uFEAF' }, { '\u0633', '\uFEB1' }, { '\u0634', '\uFEB5' },
            { '\u0635', '\uFEB9' }, { '\u0636', '\uFEBD' }, { '\u0637', '\uFEC1' }, { '\u0638', '\uFEC5' },
            { '\u0639', '\uFEC9' }, { '\u063A', '\uFECD' }, { '\u0641', '\uFED1' }, { '\u0642', '\uFED5' },
            { '\u0643', '\uFED9' }, { '\u0644', '\uFEDD' }, { '\u0645', '\uFEE1' }, { '\u0646', '\uFEE5' },
            { '\u0647', '\uFEE9' }, { '\u0648', '\uFEED' }, { '\u0649', '\uFEEF' }, { '\u064A', '\uFEF1' },
            { '\u067E', '\uFB56' }, { '\u0686', '\uFB7A' }, { '\u0698', '\uFB8A' }, { '\u06AF', '\uFB92' },
        };

        public static char ToIsolated(char letter)
        {
            if (letters == null)
            {
                letters = new List<KeyValuePair<char, char>>(kPairs.GetLength(0));
                for (int i = 0; i < kPairs.GetLength(0); ++i)
                    letters.Add(new KeyValuePair<char, char>(kPairs[i, 0], kPairs[i, 1]));
            }
            foreach (KeyValuePair<char, char> pair in letters)
                if (pair.Key == letter)
                    return pair.Value;
            return letter;
        }
    }
}
