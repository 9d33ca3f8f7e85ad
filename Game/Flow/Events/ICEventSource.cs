namespace Flow
{
    // An object that keeps listeners per event id and raises events to them. Names hash into the same
    // id space (CEvent.HashName), so a listener added by name hears a raise by the name's id.
    public interface ICEventSource
    {
        void AddHandler(string name, EventHandlerFunction handler);
        void AddHandler(int id, EventHandlerFunction handler);
        void AddHandler(string name, DataEventHandlerFunction handler);
        void AddHandler(int id, DataEventHandlerFunction handler);
        void RemoveHandler(string name, EventHandlerFunction handler);
        void RemoveHandler(int id, EventHandlerFunction handler);
        void RemoveHandler(string name, DataEventHandlerFunction handler);
        void RemoveHandler(int id, DataEventHandlerFunction handler);
        void RaiseEvent(int id);
        void RaiseEvent(int id, object data);
        void RaiseEvent(string name);
        void RaiseEvent(string name, object data);
        void Raise(int id);
        void Raise(int id, object data);
        void Raise(string name);
        void Raise(string name, object data);
        void ClearHandlers();
        void Teardown();
    }
}
