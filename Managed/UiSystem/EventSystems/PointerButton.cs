namespace NorvoEngine.EventSystems
{
    public enum PointerButton
    {
        Left = 0,
        Right = 1,
        Middle = 2,
    }
}
