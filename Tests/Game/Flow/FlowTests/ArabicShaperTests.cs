using ArabicSupport;
using NUnit.Framework;

namespace NorvoTests
{
    // Shaping and visual order. Inputs are logical order; outputs are display order, left to right.
    [TestFixture]
    public class ArabicShaperTests
    {
        const string Beh = "\u0628", Alef = "\u0627", Lam = "\u0644", Hamza = "\u0621", Meem = "\u0645";

        static string Codes(string text)
        {
            var parts = new string[text.Length];
            for (int i = 0; i < text.Length; ++i)
                parts[i] = ((int)text[i]).ToString("X4");
            return string.Join(" ", parts);
        }

        static void Shapes(string input, bool keep, bool digits, string expected)
        {
            Assert.AreEqual(Codes(expected), Codes(ArabicShaper.Shape(input, keep, digits)));
        }

        [TestCase(Beh, Beh, TestName = "ALoneLetterKeepsItsGeneralCode")]
        [TestCase(Lam + Alef, "\uFEFB", TestName = "LamAlefAtAWordStartIsIsolated")]
        [TestCase(Beh + Lam + Alef, "\uFEFC\uFE91", TestName = "LamAlefAfterAJoiningLetterIsFinal")]
        [TestCase(Hamza + Lam + Alef, "\uFEFB" + Hamza, TestName = "LamAlefAfterAHamzaIsIsolated")]
        [TestCase(Lam + "\u0623", "\uFEF7", TestName = "LamWithAlefHamzaAbove")]
        [TestCase(Lam + "\u0625", "\uFEF9", TestName = "LamWithAlefHamzaBelow")]
        [TestCase(Lam + "\u0622", "\uFEF5", TestName = "LamWithAlefMadda")]
        [TestCase(Beh + Meem + Beh, "\uFE90\uFEE4\uFE91", TestName = "InitialMedialFinal")]
        [TestCase("\u0622" + Beh, Beh + "\u0622", TestName = "AlefMaddaAtAWordStartKeepsItsGeneralForm")]
        [TestCase("\u0624" + Beh, Beh + "\u0624", TestName = "WawHamzaAtAWordStartKeepsItsGeneralForm")]
        public void Forms(string input, string expected) { Shapes(input, false, false, expected); }

        [Test]
        public void DigitsKeepTheirOrderAndMayBecomeArabicIndic()
        {
            string input = Beh + " 123 " + Beh;
            Shapes(input, false, false, Beh + " 123 " + Beh);
            Shapes(input, false, true, Beh + " \u0661\u0662\u0663 " + Beh);
        }

        [Test]
        public void AnEnglishPhraseKeepsItsOrder() { Shapes(Beh + " hello world " + Beh, false, false, Beh + " hello world " + Beh); }

        [Test]
        public void BracketsAreMirrored()
        {
            // '<' and '>' are symbols, not punctuation: the beh between them takes its initial form.
            Shapes(Beh + " (" + Beh + ") <" + Beh + ">", false, false, "<\uFE91> (" + Beh + ") " + Beh);
        }

        [Test]
        public void AdjacentPunctuationIsEmittedMarkByMarkInReverse()
        {
            Shapes(Beh + "!?" + Beh, false, false, Beh + "?!" + Beh);
        }

        [Test]
        public void DiacriticsAreDroppedOrKeptAfterTheirLetter()
        {
            const string Fatha = "\u064E";
            Shapes(Beh + Fatha + Beh, false, false, "\uFE90\uFE91");
            Shapes(Beh + Fatha + Beh, true, false, "\uFE90" + Fatha + "\uFE91");
        }

        [Test]
        public void LinesKeepTheirOrderAndAreReversedEachOnItsOwn()
        {
            string newline = System.Environment.NewLine;
            Shapes(Beh + " ab" + newline + "cd " + Beh, false, false, "ab " + Beh + newline + Beh + " cd");
            Shapes("ab" + ArabicShaper.kLineBreakMarker + "cd", false, false, "ab" + newline + "cd");
        }

        [Test]
        public void TheDefaultShapeTurnsDigitsArabic() { Assert.AreEqual("\u0661", ArabicShaper.Shape("1")); }

        [Test]
        public void TheLetterTableGivesIsolatedFormsAndPassesOthers()
        {
            Assert.AreEqual('\uFE8F', ArabicLetterTable.ToIsolated('\u0628'));
            Assert.AreEqual('x', ArabicLetterTable.ToIsolated('x'));
        }
    }
}
