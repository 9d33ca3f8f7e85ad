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

    // The start and a From tween's end as read, while their boxes are not made yet (see ReadStart and
    // ReadEnd): incremental loops move the typed copies on, not what was read.
    Color m_ReadStart;
    Color m_ReadEnd;
    bool m_StartUnboxed;
    bool m_EndUnboxed;

    internal override void ClearTypedValues()
    {
        m_TypedStart = m_TypedEnd = m_TypedChange = m_ReadStart = m_ReadEnd = default(Color);
        m_StartUnboxed = m_EndUnboxed = false;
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
            bool offset = IsFromTween && m_IsRelative;
            m_TypedStart = offset ? m_TypedEnd + (Color)value : (Color)value;
            // A box holds its value for good: the given one is kept unless the start is offset from it.
            m_StartValue = offset ? (object)m_TypedStart : value;
        }
    }

    protected internal override object EndValue
    {
        get
        {
            if (m_EndUnboxed)
            {
                m_EndValue = m_ReadEnd;
                m_EndUnboxed = false;
            }
            return m_EndValue;
        }
        set
        {
            m_EndUnboxed = false;
            m_TypedEnd = (Color)value;
            m_EndValue = value;
        }
    }

    // Fades read their start (a From fade its end) through the member's compiled read where it has one,
    // the box made only when a rewind or a query asks for it. A speed-based tween keeps the boxed read, as
    // its duration-only preparation puts the earlier box back.
    protected override void ReadStart()
    {
        Color read;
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
        Color read;
        if (m_Tweener.speedBased || !ReadTyped(out read))
        {
            base.ReadEnd();
            return;
        }
        m_TypedEnd = m_ReadEnd = read;
        m_EndValue = null;
        m_EndUnboxed = true;
    }

    internal override void ApplyEnd()
    {
        if (m_EndUnboxed)
            WriteTyped(m_ReadEnd);
        else
            base.ApplyEnd();
    }

    protected override void ComputeChange()
    {
        if (m_IsRelative && !IsFromTween)
        {
            m_TypedEnd = m_TypedStart + m_TypedEnd;
            m_EndValue = m_TypedEnd;
            m_EndUnboxed = false;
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
