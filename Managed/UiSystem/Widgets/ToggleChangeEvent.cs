// Raised with a toggle's new state.
using System;
using NorvoEngine.Events;

namespace NorvoEngine.UI
{
    [Serializable]
    public class ToggleChangeEvent : NorvoEvent<bool>
    {
    }
}
