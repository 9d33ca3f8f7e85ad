// One line, or several where Enter either ends editing or starts a new line.
namespace NorvoEngine.UI
{
    public enum EntryLineMode
    {
        OneLine = 0,
        MultiLineSubmit = 1,
        MultiLineNewline = 2,
    }
}
