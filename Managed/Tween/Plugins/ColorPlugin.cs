using System;
using NorvoEngine;

// Drives a Color member channel by channel, unclamped (overshooting eases leave 0..1). A speed counts
// whole colour transitions per second; incremental loops move start and end.
public class ColorPlugin : LerpworkPlugin
{
    internal static readonly Type[] validValueTypes = {typeof(Color)};

    internal Color m_TypedStart;
    internal Color m_TypedEnd;
    internal Color m_TypedChange;

    internal override void ClearTypedValues()
    {
        m_TypedStart = m_TypedEnd = m_TypedChange = default(Color);
    }

    public ColorPlugin(Color end) : base(end, false) { }
    public ColorPlugin(Color end, EaseKind easeKind) : base(end, easeKind, false) { }
    public ColorPlugin(Color end, bool isRelative) : base(end, isRelative) { }
    public ColorPlugin(Color end, EaseKind easeKind, bool isRelative) : base(end, easeKind, isRelative) { }
    public ColorPlugin(Color end, AnimationCurve easeCurve, bool isRelative) : base(end, easeCurve, isRelative) { }
    // The parameters' own box of a Color end value (its type checked there), kept rather than unboxed and
    // boxed again.
    internal ColorPlugin(bool isRelative, object boxedEnd) : base(boxedEnd, isRelative) { }

    protected internal override object StartValue
    {
        get { return m_StartValue; }
        set
        {
            bool offset = IsFromTween && m_IsRelative;
            m_TypedStart = offset ? m_TypedEnd + (Color)value : (Color)value;
            // A box holds its value for good: the given one is kept unless the start is offset from it.
            m_StartValue = offset ? (object)m_TypedStart : value;
        }
    }

    protected internal override object EndValue
    {
        get { return m_EndValue; }
        set
        {
            m_TypedEnd = (Color)value;
            m_EndValue = value;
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

    protected override void ApplyAt(float elapsed)
    {
        double e = EasedFraction(elapsed);
        WriteTyped(new Color((float)(m_TypedStart.r + m_TypedChange.r * e), (float)(m_TypedStart.g + m_TypedChange.g * e),
                             (float)(m_TypedStart.b + m_TypedChange.b * e), (float)(m_TypedStart.a + m_TypedChange.a * e)));
    }
}
