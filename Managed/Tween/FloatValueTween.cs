// An eased float between a start and an end value for an elapsed time its owner supplies. It has no
// target and is not registered: the owner advances it and reads the value.
public class FloatValueTween
{
    EaseFunction m_Ease;
    // Seconds.
    float m_Duration;
    float m_Value;
    float m_Start;
    float m_End;
    EaseKind m_EaseKind;
    // Seconds, kept within 0 .. duration.
    float m_Elapsed;
    float m_Change;

    public FloatValueTween(float start, float end, float duration) : this(start, end, duration, EaseKind.Linear) { }

    public FloatValueTween(float start, float end, float duration, EaseKind easeKind)
    {
        m_Value = start;
        Start = start;
        End = end;
        m_Duration = duration;
        CurrentEase = easeKind;
    }

    public float Start
    {
        get { return m_Start; }
        set
        {
            m_Start = value;
            m_Change = (float)((double)m_End - m_Start);
        }
    }

    public float End
    {
        get { return m_End; }
        set
        {
            m_End = value;
            m_Change = (float)((double)m_End - m_Start);
        }
    }

    // Curve and values outside the kinds ease linearly.
    public EaseKind CurrentEase
    {
        get { return m_EaseKind; }
        set
        {
            m_EaseKind = value;
            m_Ease = EaseEntry.For(value).ease;
        }
    }

    public float Value { get { return m_Value; } }
    public float Elapsed { get { return m_Elapsed; } }

    public float Update(float time) { return Update(time, false); }

    // With relative, the time is added to the elapsed time. A tween without duration is at its end at
    // once (the eases divide by the duration).
    public float Update(float time, bool relative)
    {
        if (relative)
            time = (float)((double)m_Elapsed + time);
        m_Elapsed = time > m_Duration ? m_Duration : time;
        if (m_Elapsed < 0f)
            m_Elapsed = 0f;
        if (m_Duration <= 0f)
            m_Value = m_End;
        else
            m_Value = m_Ease(m_Elapsed, m_Start, m_Change, m_Duration, Lerpwork.DefaultEaseOvershoot,
                             Lerpwork.DefaultEasePeriod);
        return m_Value;
    }
}
