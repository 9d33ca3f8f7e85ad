using System;
using NorvoEngine;

// Drives a float member, or any member without a plug-in of its own. Handed over as a ready plug-in it
// also drives an int member, which receives floored values.
public class FloatPlugin : LerpworkPlugin
{
    internal static readonly Type[] validValueTypes = {typeof(float)};

    internal float m_TypedStart;
    internal float m_TypedEnd;
    internal float m_TypedChange;

    internal override void ClearTypedValues()
    {
        m_TypedStart = m_TypedEnd = m_TypedChange = default(float);
    }

    public FloatPlugin(float end) : base(end, false) { }
    public FloatPlugin(float end, EaseKind easeKind) : base(end, easeKind, false) { }
    public FloatPlugin(float end, bool isRelative) : base(end, isRelative) { }
    public FloatPlugin(float end, EaseKind easeKind, bool isRelative) : base(end, easeKind, isRelative) { }
    public FloatPlugin(float end, AnimationCurve easeCurve, bool isRelative) : base(end, easeCurve, isRelative) { }
    // The parameters' own box of a float end value, kept rather than unboxed and boxed again.
    internal FloatPlugin(bool isRelative, object boxedEnd) : base(boxedEnd, isRelative) { }

    protected internal override object StartValue
    {
        get { return m_StartValue; }
        set
        {
            float given = ToFloat(value);
            bool offset = IsFromTween && m_IsRelative;
            m_TypedStart = offset ? (float)((double)m_TypedEnd + given) : given;
            // A box holds its value for good: a given float box is kept unless the start is offset from it.
            m_StartValue = !offset && value is float ? value : m_TypedStart;
        }
    }

    protected internal override object EndValue
    {
        get { return m_EndValue; }
        set
        {
            m_TypedEnd = ToFloat(value);
            m_EndValue = value is float ? value : m_TypedEnd;
        }
    }

    protected override void ComputeChange()
    {
        if (m_IsRelative && !IsFromTween)
        {
            m_TypedChange = m_TypedEnd;
            EndValue = (float)((double)m_TypedStart + m_TypedEnd);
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
        float value = Ease(elapsed, m_TypedStart, m_TypedChange);
        if (WholeUnits)
            value = (int)value;
        WriteTyped(value);
    }
}
