namespace NorvoEngine.EventSystems
{
    // What a mouse button did during this frame.
    public enum ButtonFrameState
    {
        Pressed = 0,
        Released = 1,
        PressedAndReleased = 2,
        NotChanged = 3,
    }
}
