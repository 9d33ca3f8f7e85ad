namespace NorvoEngine
{
    // The editing operations a key can be mapped to; 8, 9, 24 and 25 are reserved.
    public enum TextEditOp
    {
        MoveLeft, MoveRight, MoveUp, MoveDown, MoveLineStart, MoveLineEnd, MoveTextStart, MoveTextEnd,
        MovePageUp, MovePageDown, MoveGraphicalLineStart, MoveGraphicalLineEnd, MoveToStartOfPreviousWordChars,
        MoveToEndOfNextWordChars, MoveParagraphForward, MoveParagraphBackward, MoveWordRight, MoveWordLeft,
        SelectLeft, SelectRight, SelectUp, SelectDown, SelectTextStart, SelectTextEnd, SelectPageUp, SelectPageDown,
        ExpandSelectGraphicalLineStart, ExpandSelectGraphicalLineEnd, SelectGraphicalLineStart, SelectGraphicalLineEnd,
        SelectToStartOfPreviousWordChars, SelectToEndOfNextWordChars, SelectToEndOfPreviousWord, SelectToStartOfNextWord,
        SelectParagraphBackward, SelectParagraphForward, Delete, Backspace, DeleteWordBack, DeleteWordForward,
        DeleteLineBack, Cut, Copy, Paste, SelectAll, SelectNone,
    }
}
