using Flow;

namespace Fixture
{
    // The shown-texts check's code fixture: a note its panel's line cannot hold, a hint too wide for the
    // screen, a look-up no row places and one whose key has no text.
    public class NotePanel
    {
        const string kTable = "Texts";
        const string kNoteKey = "code_note";
        static readonly string[] kHintKeys = { "code_fits", "code_hint" };

        void Show(int hint)
        {
            Language.GetText(kNoteKey, kTable);
            Language.GetText(kHintKeys[hint], kTable);
            Language.GetText("code_nowhere");
            Language.GetText("code_missing");
        }
    }
}
