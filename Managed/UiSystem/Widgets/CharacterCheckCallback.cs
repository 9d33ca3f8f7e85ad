// A text entry field's own character rule: the character to insert at index of text instead of ch, or 0 to
// reject it.
namespace NorvoEngine.UI
{
    public delegate char CharacterCheckCallback(string text, int index, char ch);
}
