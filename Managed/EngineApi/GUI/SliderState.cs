namespace NorvoEngine
{
    // A slider's drag, kept by control id between events.
    internal class SliderState
    {
        public float dragStartPos;   // mouse position along the slider, pixels
        public float dragStartValue;
        public bool isDragging;
    }
}
