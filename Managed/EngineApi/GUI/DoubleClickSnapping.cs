namespace NorvoEngine
{
    // What a drag after a double click selects whole of.
    public enum DoubleClickSnapping : byte
    {
        WORDS = 0,
        PARAGRAPHS = 1,
    }
}
