// Raised with a scroll area's normalised position (0 at the content's left and bottom edges).
using System;
using NorvoEngine.Events;

namespace NorvoEngine.UI
{
    [Serializable]
    public class ScrollAreaPositionEvent : NorvoEvent<Vector2>
    {
    }
}
