namespace Flow
{
    // A listener of the event library that takes no argument.
    public delegate void EventHandlerFunction();
}
