// One kind of callback as a tween stores it: a plain callback, or a callback with an event and the
// parameters the event carries. The plain one wins when both are set.
public struct TweenCallbackTriple
{
    public TweenCallback plain;
    public TweenEventCallback withEvent;
    public object[] parameters;

    public TweenCallbackTriple(TweenCallback plain, TweenEventCallback withEvent, object[] parameters)
    {
        this.plain = plain;
        this.withEvent = withEvent;
        this.parameters = parameters;
    }

    public bool isSet { get { return plain != null || withEvent != null; } }
}
