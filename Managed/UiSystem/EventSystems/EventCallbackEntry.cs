using System;

namespace NorvoEngine.EventSystems
{
    // One row of a callback table: which event, and what it invokes.
    [Serializable]
    public class EventCallbackEntry
    {
        public EventDataCallback callbacks = new EventDataCallback();
        public EventCallbackKind eventKind = EventCallbackKind.PointerClick;
    }
}
