// Presets of a text entry field: each sets the line mode, input kind, keyboard kind and character filter.
namespace NorvoEngine.UI
{
    public enum EntryContentKind
    {
        PlainText = 0,
        AutoCorrectedText = 1,
        WholeNumber = 2,
        FractionalNumber = 3,
        LettersAndDigits = 4,
        PersonName = 5,
        EmailText = 6,
        SecretText = 7,
        NumericPin = 8,
        CustomRules = 9,
    }
}
