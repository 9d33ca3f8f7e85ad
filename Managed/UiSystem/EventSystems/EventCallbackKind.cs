namespace NorvoEngine.EventSystems
{
    // The UI events a callback table entry can answer, one per handler interface.
    public enum EventCallbackKind
    {
        PointerEnter = 0,
        PointerExit = 1,
        PointerDown = 2,
        PointerUp = 3,
        PointerClick = 4,
        Drag = 5,
        Drop = 6,
        Scroll = 7,
        SelectedTick = 8,
        Select = 9,
        Deselect = 10,
        Move = 11,
        DragCandidate = 12,
        DragStart = 13,
        DragEnd = 14,
        Submit = 15,
        Cancel = 16,
    }
}
