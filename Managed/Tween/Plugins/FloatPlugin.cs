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

    // The start and a From tween's end as read, while their boxes are not made yet (see ReadStart and
    // ReadEnd): incremental loops move the typed start on, not what was read.
    float m_ReadStart;
    bool m_StartUnboxed;
    bool m_EndUnboxed;

    internal override void ClearTypedValues()
    {
        m_TypedStart = m_TypedEnd = m_TypedChange = m_ReadStart = default(float);
        m_StartUnboxed = m_EndUnboxed = false;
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
        get
        {
            if (m_StartUnboxed)
            {
                m_StartValue = m_ReadStart;
                m_StartUnboxed = false;
            }
            return m_StartValue;
        }
        set
        {
            m_StartUnboxed = false;
            float given = ToFloat(value);
            bool offset = IsFromTween && m_IsRelative;
            m_TypedStart = offset ? (float)((double)m_TypedEnd + given) : given;
            // A box holds its value for good: a given float box is kept unless the start is offset from it.
            m_StartValue = !offset && value is float ? value : m_TypedStart;
        }
    }

    protected internal override object EndValue
    {
        get
        {
            if (m_EndUnboxed)
            {
                m_EndValue = m_TypedEnd;
                m_EndUnboxed = false;
            }
            return m_EndValue;
        }
        set
        {
            m_EndUnboxed = false;
            m_TypedEnd = ToFloat(value);
            m_EndValue = value is float ? value : m_TypedEnd;
        }
    }

    // A float member's start (a From tween's end) read through its compiled read where it has one, the box
    // made only when a rewind or a query asks for it. Speed-based tweens and members of other types (an
    // int under this plug-in, a material's float) keep the boxed read.
    protected override void ReadStart()
    {
        float read;
        if (m_Tweener.speedBased || !ReadTyped(out read))
        {
            base.ReadStart();
            return;
        }
        m_TypedStart = m_ReadStart = read;
        m_StartValue = null;
        m_StartUnboxed = true;
    }

    protected override void ReadEnd()
    {
        float read;
        if (m_Tweener.speedBased || !ReadTyped(out read))
        {
            base.ReadEnd();
            return;
        }
        m_TypedEnd = read;
        m_EndValue = null;
        m_EndUnboxed = true;
    }

    internal override void ApplyEnd()
    {
        if (m_EndUnboxed)
            WriteTyped(m_TypedEnd);
        else
            base.ApplyEnd();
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
