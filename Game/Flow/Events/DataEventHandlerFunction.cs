namespace Flow
{
    // A listener of the event library that receives the raised event.
    public delegate void DataEventHandlerFunction(CEvent raised);
}
