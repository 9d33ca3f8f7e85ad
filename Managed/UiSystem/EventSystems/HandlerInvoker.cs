namespace NorvoEngine.EventSystems
{
    // Calls one handler interface's operation with the event data, converted to the type it takes.
    public delegate void HandlerInvoker<T>(T handler, BaseEventData eventData);
}
