namespace NorvoEngine.EventSystems
{
    // A mouse button and its frame data.
    public class ButtonPressRecord
    {
        public PointerButton buttonId { get; set; }
        public ButtonFrameData frameData { get; set; }
    }
}
