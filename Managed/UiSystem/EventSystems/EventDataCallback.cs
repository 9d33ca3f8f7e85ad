using System;
using NorvoEngine.Events;

namespace NorvoEngine.EventSystems
{
    // The callbacks of one callback table entry: persistent listeners from scene data and runtime ones.
    [Serializable]
    public class EventDataCallback : NorvoEvent<BaseEventData>
    {
    }
}
