// One entry on a sequence's time line: a child tween, an empty interval or a callback.
public class LerpworkSequenceItem
{
    internal TweenCallback m_Callback;
    internal TweenEventCallback m_CallbackWithEvent;
    internal object[] m_Parameters;
    internal LerpworkTween m_Tween;
    internal LerpworkSequenceItemKind m_Kind;
    // Seconds on the sequence's time line.
    internal float m_StartTime;
    // Seconds; intervals only.
    internal float m_Duration;

    // Children never kill themselves on completion: the sequence owns them.
    internal LerpworkSequenceItem(float startTime, LerpworkTween tween)
    {
        m_StartTime = startTime;
        m_Tween = tween;
        m_Kind = LerpworkSequenceItemKind.Tween;
        tween.m_AutoKill = false;
    }

    internal LerpworkSequenceItem(float startTime, float duration)
    {
        m_StartTime = startTime;
        m_Duration = duration;
        m_Kind = LerpworkSequenceItemKind.Interval;
    }

    internal LerpworkSequenceItem(float startTime, TweenCallback callback, TweenEventCallback withEvent,
                                  object[] parameters)
    {
        m_StartTime = startTime;
        m_Callback = callback;
        m_CallbackWithEvent = withEvent;
        m_Parameters = parameters;
        m_Kind = LerpworkSequenceItemKind.Callback;
    }

    public LerpworkSequenceItemKind kind { get { return m_Kind; } }
    public float startTime { get { return m_StartTime; } }
    public LerpworkTween tween { get { return m_Tween; } }

    // A child's one loop, not its full duration.
    public float Duration { get { return m_Kind == LerpworkSequenceItemKind.Tween ? m_Tween.m_Duration : m_Duration; } }

    internal void Fire(LerpworkSequence sequence)
    {
        if (m_Callback != null)
            m_Callback();
        else if (m_CallbackWithEvent != null)
            m_CallbackWithEvent(new TweenEvent(sequence, m_Parameters));
    }
}
