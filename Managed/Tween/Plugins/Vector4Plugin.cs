using System;
using NorvoEngine;

// Drives a Vector4 member component by component; whole units do not apply.
public class Vector4Plugin : LerpworkPlugin
{
    internal static readonly Type[] validValueTypes = {typeof(Vector4)};

    internal Vector4 m_TypedStart;
    internal Vector4 m_TypedEnd;
    internal Vector4 m_TypedChange;

    public Vector4Plugin(Vector4 end) : base(end, false) { }
    public Vector4Plugin(Vector4 end, EaseKind easeKind) : base(end, easeKind, false) { }
    public Vector4Plugin(Vector4 end, bool isRelative) : base(end, isRelative) { }
    public Vector4Plugin(Vector4 end, EaseKind easeKind, bool isRelative) : base(end, easeKind, isRelative) { }
    public Vector4Plugin(Vector4 end, AnimationCurve easeCurve, bool isRelative) : base(end, easeCurve, isRelative) { }

    protected internal override object StartValue
    {
        get { return m_StartValue; }
        set
        {
            m_TypedStart = IsFromTween && m_IsRelative ? m_TypedEnd + (Vector4)value : (Vector4)value;
            m_StartValue = m_TypedStart;
        }
    }

    protected internal override object EndValue
    {
        get { return m_EndValue; }
        set
        {
            m_TypedEnd = (Vector4)value;
            m_EndValue = m_TypedEnd;
        }
    }

    protected override void ComputeChange()
    {
        if (m_IsRelative && !IsFromTween)
        {
            m_TypedChange = m_TypedEnd;
            EndValue = m_TypedStart + m_TypedEnd;
        }
        else
        {
            m_TypedChange = m_TypedEnd - m_TypedStart;
        }
    }

    protected override void ShiftByLoops(int loopCount) { m_TypedStart = m_TypedStart + m_TypedChange * loopCount; }

    protected override float DurationForSpeed(float speed) { return Math.Abs(m_TypedChange.magnitude / speed); }

    protected override void ApplyAt(float elapsed)
    {
        double e = EasedFraction(elapsed);
        WriteTyped(new Vector4((float)(m_TypedStart.x + m_TypedChange.x * e), (float)(m_TypedStart.y + m_TypedChange.y * e),
                               (float)(m_TypedStart.z + m_TypedChange.z * e),
                               (float)(m_TypedStart.w + m_TypedChange.w * e)));
    }
}
