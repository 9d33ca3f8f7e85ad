// Raised with a text entry field's text when its editing ends.
using System;
using NorvoEngine.Events;

namespace NorvoEngine.UI
{
    [Serializable]
    public class EntrySubmitEvent : NorvoEvent<string>
    {
    }
}
