using System;
using NorvoEngine;

// Drives a Rect member field by field. Incremental loops move start and end; a speed counts only the
// change of size.
public class RectPlugin : LerpworkPlugin
{
    internal static readonly Type[] validValueTypes = {typeof(Rect)};

    internal Rect m_TypedStart;
    internal Rect m_TypedEnd;
    internal Rect m_TypedChange;

    public RectPlugin(Rect end) : base(end, false) { }
    public RectPlugin(Rect end, EaseKind easeKind) : base(end, easeKind, false) { }
    public RectPlugin(Rect end, bool isRelative) : base(end, isRelative) { }
    public RectPlugin(Rect end, EaseKind easeKind, bool isRelative) : base(end, easeKind, isRelative) { }
    public RectPlugin(Rect end, AnimationCurve easeCurve, bool isRelative) : base(end, easeCurve, isRelative) { }

    protected internal override object StartValue
    {
        get { return m_StartValue; }
        set
        {
            m_TypedStart = IsFromTween && m_IsRelative ? Sum(m_TypedEnd, (Rect)value, 1f) : (Rect)value;
            m_StartValue = m_TypedStart;
        }
    }

    protected internal override object EndValue
    {
        get { return m_EndValue; }
        set
        {
            m_TypedEnd = (Rect)value;
            m_EndValue = m_TypedEnd;
        }
    }

    // a + b * factor, field by field.
    static Rect Sum(Rect a, Rect b, float factor)
    {
        Rect r = new Rect();
        r.x = a.x + b.x * factor;
        r.y = a.y + b.y * factor;
        r.width = a.width + b.width * factor;
        r.height = a.height + b.height * factor;
        return r;
    }

    protected override void ComputeChange()
    {
        if (m_IsRelative && !IsFromTween)
        {
            m_TypedEnd = Sum(m_TypedStart, m_TypedEnd, 1f);
            m_EndValue = m_TypedEnd;
        }
        m_TypedChange = Sum(m_TypedEnd, m_TypedStart, -1f);
    }

    protected override void ShiftByLoops(int loopCount)
    {
        m_TypedStart = Sum(m_TypedStart, m_TypedChange, loopCount);
        m_TypedEnd = Sum(m_TypedEnd, m_TypedChange, loopCount);
    }

    protected override float DurationForSpeed(float speed)
    {
        double w = (double)m_TypedEnd.width - m_TypedStart.width;
        double h = (double)m_TypedEnd.height - m_TypedStart.height;
        return Math.Abs((float)Math.Sqrt(w * w + h * h) / speed);
    }

    protected override void ApplyAt(float elapsed)
    {
        double e = EasedFraction(elapsed);
        Rect r = new Rect();
        r.x = (float)(m_TypedStart.x + m_TypedChange.x * e);
        r.y = (float)(m_TypedStart.y + m_TypedChange.y * e);
        r.width = (float)(m_TypedStart.width + m_TypedChange.width * e);
        r.height = (float)(m_TypedStart.height + m_TypedChange.height * e);
        WriteTyped(r);
    }
}
