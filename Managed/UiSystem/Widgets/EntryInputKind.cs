// How a text entry field takes and shows its text: plain, with autocorrection, or secret (shown masked, the
// touch keyboard in secure mode).
namespace NorvoEngine.UI
{
    public enum EntryInputKind
    {
        PlainInput = 0,
        AutoCorrectInput = 1,
        SecretInput = 2,
    }
}
