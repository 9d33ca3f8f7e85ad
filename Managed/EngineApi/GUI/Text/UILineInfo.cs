namespace NorvoEngine
{
    // A laid-out line: the index of its first character and its height in whole pixels.
    public struct UILineInfo
    {
        public int startCharIndex;
        public int height;
    }
}
