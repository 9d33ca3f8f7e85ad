namespace NorvoEngine.EventSystems
{
    // One mouse button's change this frame and the pointer data it goes with.
    public class ButtonFrameData
    {
        public ButtonFrameState frameState = ButtonFrameState.Pressed;
        public PointerEventData buttonData;

        public bool PressedThisFrame()
        {
            return frameState == ButtonFrameState.Pressed || frameState == ButtonFrameState.PressedAndReleased;
        }

        public bool ReleasedThisFrame()
        {
            return frameState == ButtonFrameState.Released || frameState == ButtonFrameState.PressedAndReleased;
        }
    }
}
