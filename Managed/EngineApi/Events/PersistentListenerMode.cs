namespace NorvoEngine.Events
{
    // How a persistent call is bound and what it passes; values from 7 on are never bound.
    public enum PersistentListenerMode
    {
        EventDefined = 0,
        Void = 1,
        Object = 2,
        Int = 3,
        Float = 4,
        String = 5,
        Bool = 6,
    }

    // Off calls are never bound; every other value runs at run time.
    public enum NorvoEventCallState
    {
        Off = 0,
        EditorAndRuntime = 1,
        RuntimeOnly = 2,
    }
}
