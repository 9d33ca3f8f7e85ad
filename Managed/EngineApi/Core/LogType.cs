namespace NorvoEngine
{
    // The kind of a log record handed to log callbacks.
    public enum LogType
    {
        Error = 0,
        Assert = 1,
        Warning = 2,
        Log = 3,
        Exception = 4,
    }
}
