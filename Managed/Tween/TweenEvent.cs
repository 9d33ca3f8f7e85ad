// The argument of every tween callback that takes one. Read-only once made.
public class TweenEvent
{
    readonly LerpworkTween m_Tween;
    readonly object[] m_Parameters;
    readonly LerpworkPlugin m_Plugin;

    public TweenEvent(LerpworkTween tween, object[] parameters) : this(tween, parameters, null) { }

    // The plug-in is given only for the event raised after that plug-in was updated.
    public TweenEvent(LerpworkTween tween, object[] parameters, LerpworkPlugin plugin)
    {
        m_Tween = tween;
        m_Parameters = parameters;
        m_Plugin = plugin;
    }

    public LerpworkTween tween { get { return m_Tween; } }
    // The array registered together with the callback; null when none was given.
    public object[] parameters { get { return m_Parameters; } }
    public LerpworkPlugin plugin { get { return m_Plugin; } }
}
