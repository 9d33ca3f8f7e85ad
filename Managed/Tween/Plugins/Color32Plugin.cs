using System;
using NorvoEngine;

// Drives a Color32 member through a float colour; every write, the start and end included, is converted
// back to four bytes. A speed counts whole colour transitions per second.
public class Color32Plugin : LerpworkPlugin
{
    internal static readonly Type[] validValueTypes = {typeof(Color32)};

    internal Color m_TypedStart;
    internal Color m_TypedEnd;
    internal Color m_TypedChange;

    public Color32Plugin(Color32 end) : base((Color)end, false) { }
    public Color32Plugin(Color32 end, EaseKind easeKind) : base((Color)end, easeKind, false) { }
    public Color32Plugin(Color32 end, bool isRelative) : base((Color)end, isRelative) { }
    public Color32Plugin(Color32 end, EaseKind easeKind, bool isRelative) : base((Color)end, easeKind, isRelative) { }
    public Color32Plugin(Color32 end, AnimationCurve easeCurve, bool isRelative) : base((Color)end, easeCurve, isRelative) { }
    // The boxed form a fresh copy is made from.
    internal Color32Plugin(Color end, EaseKind easeKind, bool isRelative) : base(end, easeKind, isRelative) { }

    static Color ColorOf(object value)
    {
        if (value is Color32)
            return (Color32)value;
        return (Color)value;
    }

    protected internal override object StartValue
    {
        get { return m_StartValue; }
        set
        {
            m_TypedStart = IsFromTween && m_IsRelative ? m_TypedEnd + ColorOf(value) : ColorOf(value);
            m_StartValue = m_TypedStart;
        }
    }

    protected internal override object EndValue
    {
        get { return m_EndValue; }
        set
        {
            m_TypedEnd = ColorOf(value);
            m_EndValue = m_TypedEnd;
        }
    }

    protected override void ComputeChange()
    {
        if (m_IsRelative && !IsFromTween)
        {
            m_TypedEnd = m_TypedStart + m_TypedEnd;
            m_EndValue = m_TypedEnd;
        }
        m_TypedChange = m_TypedEnd - m_TypedStart;
    }

    protected override void ShiftByLoops(int loopCount)
    {
        m_TypedStart = m_TypedStart + m_TypedChange * loopCount;
        m_TypedEnd = m_TypedEnd + m_TypedChange * loopCount;
    }

    protected override float DurationForSpeed(float speed) { return Math.Abs(1f / speed); }

    protected override void WriteValue(object value) { base.WriteValue((Color32)ColorOf(value)); }

    protected override void ApplyAt(float elapsed)
    {
        double e = EasedFraction(elapsed);
        WriteValue(new Color((float)(m_TypedStart.r + m_TypedChange.r * e), (float)(m_TypedStart.g + m_TypedChange.g * e),
                             (float)(m_TypedStart.b + m_TypedChange.b * e), (float)(m_TypedStart.a + m_TypedChange.a * e)));
    }
}
