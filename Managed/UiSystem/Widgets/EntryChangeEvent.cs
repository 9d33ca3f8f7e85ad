// Raised with a text entry field's text whenever it changes.
using System;
using NorvoEngine.Events;

namespace NorvoEngine.UI
{
    [Serializable]
    public class EntryChangeEvent : NorvoEvent<string>
    {
    }
}
