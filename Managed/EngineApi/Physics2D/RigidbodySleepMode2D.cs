namespace NorvoEngine
{
    public enum RigidbodySleepMode2D
    {
        // The body may not sleep and is woken when this mode is set.
        NeverSleep = 0,
        StartAwake = 1,
        StartAsleep = 2
    }
}
