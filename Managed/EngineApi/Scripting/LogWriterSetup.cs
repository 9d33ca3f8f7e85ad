namespace NorvoEngine
{
    // A start-up entry of the managed runtime: routes the console into the engine's log.
    public class LogWriterSetup
    {
        public static void Init() { NorvoLogWriter.Init(); }
    }
}
