namespace Persistence.Bridges
{
    // The token kinds of the JSON reader; None also stands for the end of the text.
    enum JsonToken
    {
        None,
        ObjectOpen,
        ObjectClose,
        ArrayOpen,
        ArrayClose,
        Colon,
        Comma,
        String,
        Number,
        True,
        False,
        Null
    }
}
