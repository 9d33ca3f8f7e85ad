using System;
using NorvoEngine;

// Drives an int (or float) member with whole numbers: the eased value is rounded, halves to even.
public class IntPlugin : LerpworkPlugin
{
    internal static readonly Type[] validValueTypes = {typeof(int)};

    internal float m_TypedStart;
    internal float m_TypedEnd;
    internal float m_TypedChange;

    public IntPlugin(float end) : base(end, false) { }
    public IntPlugin(float end, EaseKind easeKind) : base(end, easeKind, false) { }
    public IntPlugin(float end, bool isRelative) : base(end, isRelative) { }
    public IntPlugin(float end, EaseKind easeKind, bool isRelative) : base(end, easeKind, isRelative) { }
    public IntPlugin(float end, AnimationCurve easeCurve, bool isRelative) : base(end, easeCurve, isRelative) { }

    protected internal override object StartValue
    {
        get { return m_StartValue; }
        set
        {
            float given = ToFloat(value);
            m_TypedStart = IsFromTween && m_IsRelative ? (float)((double)m_TypedEnd + given) : given;
            m_StartValue = m_TypedStart;
        }
    }

    protected internal override object EndValue
    {
        get { return m_EndValue; }
        set
        {
            m_TypedEnd = ToFloat(value);
            m_EndValue = m_TypedEnd;
        }
    }

    protected override void ComputeChange()
    {
        if (m_IsRelative && !IsFromTween)
        {
            m_TypedChange = m_TypedEnd;
            EndValue = (float)((double)m_TypedStart + m_TypedChange);
        }
        else
        {
            m_TypedChange = (float)((double)m_TypedEnd - m_TypedStart);
        }
    }

    protected override void ShiftByLoops(int loopCount)
    {
        m_TypedStart = (float)(m_TypedStart + (double)m_TypedChange * loopCount);
    }

    protected override float DurationForSpeed(float speed) { return Math.Abs(m_TypedChange / speed); }

    protected override void ApplyAt(float elapsed)
    {
        WriteValue((float)Mathf.RoundToInt(Ease(elapsed, m_TypedStart, m_TypedChange)));
    }
}
