// Raised with a scroll position bar's new (stepped) value.
using System;
using NorvoEngine.Events;

namespace NorvoEngine.UI
{
    [Serializable]
    public class ScrollPositionEvent : NorvoEvent<float>
    {
    }
}
