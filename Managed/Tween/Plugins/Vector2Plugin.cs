using System;
using NorvoEngine;

// Drives a Vector2 member component by component.
public class Vector2Plugin : LerpworkPlugin
{
    internal static readonly Type[] validValueTypes = {typeof(Vector2)};

    internal Vector2 m_TypedStart;
    internal Vector2 m_TypedEnd;
    internal Vector2 m_TypedChange;

    public Vector2Plugin(Vector2 end) : base(end, false) { }
    public Vector2Plugin(Vector2 end, EaseKind easeKind) : base(end, easeKind, false) { }
    public Vector2Plugin(Vector2 end, bool isRelative) : base(end, isRelative) { }
    public Vector2Plugin(Vector2 end, EaseKind easeKind, bool isRelative) : base(end, easeKind, isRelative) { }
    public Vector2Plugin(Vector2 end, AnimationCurve easeCurve, bool isRelative) : base(end, easeCurve, isRelative) { }

    protected internal override object StartValue
    {
        get { return m_StartValue; }
        set
        {
            m_TypedStart = IsFromTween && m_IsRelative ? m_TypedEnd + (Vector2)value : (Vector2)value;
            m_StartValue = m_TypedStart;
        }
    }

    protected internal override object EndValue
    {
        get { return m_EndValue; }
        set
        {
            m_TypedEnd = (Vector2)value;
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
            m_TypedChange = new Vector2(m_TypedEnd.x - m_TypedStart.x, m_TypedEnd.y - m_TypedStart.y);
        }
    }

    protected override void ShiftByLoops(int loopCount) { m_TypedStart = m_TypedStart + m_TypedChange * loopCount; }

    protected override float DurationForSpeed(float speed) { return Math.Abs(m_TypedChange.magnitude / speed); }

    protected override void ApplyAt(float elapsed)
    {
        double e = EasedFraction(elapsed);
        float x = (float)(m_TypedStart.x + m_TypedChange.x * e);
        float y = (float)(m_TypedStart.y + m_TypedChange.y * e);
        if (WholeUnits)
        {
            x = (int)x;
            y = (int)y;
        }
        WriteTyped(new Vector2(x, y));
    }
}
