using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    [TestFixture]
    public class EntryFilterTests : TextEntryFixture
    {
        InPlaceField Field(EntryContentKind kind, string initial)
        {
            InPlaceField field = Editing(MakeField<InPlaceField>(initial));
            field.contentKind = kind;
            return field;
        }

        [Test]
        public void AWholeNumberTakesAMinusOnlyInFrontAndNothingBeforeIt()
        {
            InPlaceField field = Field(EntryContentKind.WholeNumber, "12");
            field.caret = field.select = 0;
            Type(field, "-");
            Assert.AreEqual("-12", field.text);
            field.caret = field.select = 0;
            Type(field, "5-");
            Assert.AreEqual("-12", field.text, "not even a digit goes before the minus");
            field.caret = field.select = 3;
            Type(field, "-");
            Assert.AreEqual("-12", field.text, "a second minus");
        }

        [Test]
        public void AFractionalNumberTakesAPointFirstAndNoMinusPastTheStart()
        {
            InPlaceField field = Field(EntryContentKind.FractionalNumber, "");
            Type(field, ".5-.");
            Assert.AreEqual(".5", field.text);
        }

        [Test]
        public void APersonNameIsCapitalisedByWord()
        {
            InPlaceField field = Field(EntryContentKind.PersonName, "");
            Type(field, "jOHN sMITH");
            Assert.AreEqual("John Smith", field.text);
        }

        // Only a space makes a letter a capital, but after an apostrophe a typed capital stays one.
        [TestCase("o'NEIL", "O'Neil")]
        [TestCase("o'neil", "O'neil")]
        [TestCase("anne-MARIE", "Annemarie")]
        public void APersonNameKeepsACapitalAfterAnApostrophe(string typed, string kept)
        {
            InPlaceField field = Field(EntryContentKind.PersonName, "");
            Type(field, typed);
            Assert.AreEqual(kept, field.text);
        }

        // Appending at the end: prev and next are both the last character.
        [TestCase(EntryContentKind.PersonName, "Jo ", ' ', '\0', TestName = "a space after a space")]
        [TestCase(EntryContentKind.PersonName, "O'", ' ', '\0', TestName = "a space after an apostrophe")]
        [TestCase(EntryContentKind.PersonName, "O'Hara", '\'', '\0', TestName = "a second apostrophe")]
        [TestCase(EntryContentKind.PersonName, "Jo", '7', '\0', TestName = "a digit in a name")]
        [TestCase(EntryContentKind.EmailText, "a@b", '@', '\0', TestName = "a second at sign")]
        [TestCase(EntryContentKind.EmailText, "a.", '.', '\0', TestName = "a point after a point")]
        [TestCase(EntryContentKind.EmailText, "a.b", '+', '+', TestName = "e-mail punctuation")]
        [TestCase(EntryContentKind.LettersAndDigits, "a", '\u00e9', '\0', TestName = "a letter beyond ASCII")]
        public void TheFiltersRefuseWhatANameOrAddressCannotHold(EntryContentKind kind, string current, char typed,
                                                                 char expected)
        {
            InPlaceField field = Field(kind, current);
            Assert.AreEqual(expected, field.Filter(current, current.Length, typed));
        }

        [Test]
        public void LowerSettingsTurnThePresetIntoCustomRulesExceptALineModeOnPlainText()
        {
            InPlaceField field = Field(EntryContentKind.SecretText, "");
            field.inputKind = EntryInputKind.PlainInput;
            Assert.AreEqual(EntryContentKind.CustomRules, field.contentKind);
            field.contentKind = EntryContentKind.PlainText;
            field.lineMode = EntryLineMode.MultiLineNewline;
            Assert.AreEqual(EntryContentKind.PlainText, field.contentKind);
            Assert.AreEqual(EntryLineMode.MultiLineNewline, field.lineMode);
            field.contentKind = EntryContentKind.NumericPin;
            Assert.AreEqual(EntryLineMode.OneLine, field.lineMode);
            Assert.AreEqual(EntryInputKind.SecretInput, field.inputKind);
            Assert.AreEqual(4, field.keyboardKind);
            Assert.AreEqual(EntryCharFilter.IntegerFilter, field.charFilter);
        }

        [Test]
        public void ADisabledFieldFiltersNothingAndACustomCheckReplacesTheFilter()
        {
            InPlaceField field = Field(EntryContentKind.WholeNumber, "1");
            field.enabled = false;
            Assert.AreEqual('x', field.Filter("1", 1, 'x'));
            field.enabled = true;
            Assert.AreEqual('\0', field.Filter("1", 1, 'x'));
            field.characterCheck = (current, index, ch) => char.ToUpper(ch);
            field.caret = field.select = 1;
            Type(field, "x");
            Assert.AreEqual("1X", field.text);
        }
    }
}
