// Raised on every press of a push button.
using System;
using NorvoEngine.Events;

namespace NorvoEngine.UI
{
    [Serializable]
    public class PushButtonClickedEvent : NorvoEvent
    {
    }
}
