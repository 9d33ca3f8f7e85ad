namespace Flow
{
    // The event source as a plain object, for code that has no game object to hang it on.
    public class CEventSource : ICEventSource
    {
        readonly CEventListeners listeners = new CEventListeners();

        public void AddHandler(string name, EventHandlerFunction handler) { listeners.Add(CEvent.HashName(name), handler); }
        public void AddHandler(int id, EventHandlerFunction handler) { listeners.Add(id, handler); }
        public void AddHandler(string name, DataEventHandlerFunction handler) { listeners.Add(CEvent.HashName(name), handler); }
        public void AddHandler(int id, DataEventHandlerFunction handler) { listeners.Add(id, handler); }
        public void RemoveHandler(string name, EventHandlerFunction handler) { listeners.Remove(CEvent.HashName(name), handler); }
        public void RemoveHandler(int id, EventHandlerFunction handler) { listeners.Remove(id, handler); }
        public void RemoveHandler(string name, DataEventHandlerFunction handler) { listeners.Remove(CEvent.HashName(name), handler); }
        public void RemoveHandler(int id, DataEventHandlerFunction handler) { listeners.Remove(id, handler); }
        public void RaiseEvent(int id) { listeners.Raise(this, id, null, ""); }
        public void RaiseEvent(int id, object data) { listeners.Raise(this, id, data, ""); }
        public void RaiseEvent(string name) { listeners.Raise(this, CEvent.HashName(name), null, name); }
        public void RaiseEvent(string name, object data) { listeners.Raise(this, CEvent.HashName(name), data, name); }
        public void Raise(int id) { RaiseEvent(id); }
        public void Raise(int id, object data) { RaiseEvent(id, data); }
        public void Raise(string name) { RaiseEvent(name); }
        public void Raise(string name, object data) { RaiseEvent(name, data); }
        public void ClearHandlers() { listeners.Clear(); }
        public void Teardown() { listeners.Clear(); }
    }
}
