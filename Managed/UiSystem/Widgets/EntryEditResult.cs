// What one key event leaves a text entry field doing.
namespace NorvoEngine.UI
{
    public enum EntryEditResult
    {
        KeepEditing = 0,
        FinishEditing = 1,
    }
}
