namespace NorvoEngine
{
    // Kept so layout code can record which properties it drives; nothing here records them.
    public struct DrivenRectTransformTracker
    {
        public void Add(Object driver, RectTransform rectTransform, int drivenProperties) { }

        public void Clear() { }
    }
}
