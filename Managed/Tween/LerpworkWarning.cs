using NorvoEngine;

// The library's warnings about tween requests, filtered by Lerpwork.WarningLevel: 0 logs nothing, 1
// logs all but the verbose-only ones, 2 logs everything.
public static class LerpworkWarning
{
    const string kPrefix = "Lerpwork: ";

    public static void Log(string message) { Log(message, false); }

    public static void Log(string message, bool verboseOnly)
    {
        int level = Lerpwork.WarningLevel;
        if (level == 0 || (verboseOnly && level != 2))
            return;
        Debug.LogWarning(kPrefix + message);
    }
}
