namespace NorvoEngine
{
    // Where the cursor stands before a laid-out character, and the character's advance.
    public struct UICharInfo
    {
        public Vector2 cursorPosition;
        public float charWidth;
    }
}
