// Leaving a field from the keyboard and picking a word with the pointer, as a desktop's fields do (this
// player's keyboard is the desktop's, not a touch keyboard over the screen): Tab goes on to the next field
// (shift+Tab back), Up at the start and Down at the end of a one-line field move on to the widget above or
// below instead of keeping the keys, and a double press selects the word under the pointer.
using NorvoEngine.EventSystems;

namespace NorvoEngine.UI
{
    public partial class TextEntryField
    {
        const int kTabKey = 9;

        // True when the key took the focus away from this field (editing has then ended).
        bool LeaveByKey(int keyCode, bool shift)
        {
            if (multiLine)
                return false;
            SelectableBase next = null;
            if (keyCode == kTabKey)
                next = shift ? (FindUp() ?? FindLeft()) : (FindDown() ?? FindRight());
            else if (keyCode == 273 && !shift && caretPosition == 0 && selectPosition == 0)
                next = FindUp();
            else if (keyCode == 274 && !shift && caretPosition == edit.Length && selectPosition == edit.Length)
                next = FindDown();
            else
                return false;
            if (keyCode == kTabKey && next == null)
                return true; // a Tab is never typed into a one-line field
            if (next == null || next == this)
                return false;
            EventSystem system = EventSystem.activeInstance;
            EndEditing();
            if (system != null)
                system.Select(next.gameObject);
            return true;
        }

        // Selects the word around index: from the separator before it to the one after it.
        void SelectWordAt(int index)
        {
            int start = index > 0 ? edit.LastIndexOfAny(wordSeparators, index - 1) + 1 : 0;
            int end = index < edit.Length ? edit.IndexOfAny(wordSeparators, index) : -1;
            if (end == -1)
                end = edit.Length;
            if (end < start)
                end = start;
            caretPosition = start;
            selectPosition = end;
        }
    }
}
