using System;
using NorvoEngine;

// Drives the x of a Vector3 member with a float end value, leaving y and z as they are at each update,
// so the three axes of one member can run in separate tweens. The y and z plug-ins override only the
// component they pick. A caller hands a ready instance as the member's end value.
public class Vector3XPlugin : LerpworkPlugin
{
    internal static readonly Type[] validValueTypes = {typeof(float)};

    internal float m_TypedStart;
    internal float m_TypedEnd;
    internal float m_TypedChange;

    public Vector3XPlugin(float end) : base(end, false) { }
    public Vector3XPlugin(float end, EaseKind easeKind) : base(end, easeKind, false) { }
    public Vector3XPlugin(float end, bool isRelative) : base(end, isRelative) { }
    public Vector3XPlugin(float end, EaseKind easeKind, bool isRelative) : base(end, easeKind, isRelative) { }
    public Vector3XPlugin(float end, AnimationCurve easeCurve, bool isRelative) : base(end, easeCurve, isRelative) { }

    // A From tween's start is the given float; any other's is the member's whole current Vector3.
    protected internal override object StartValue
    {
        get { return m_StartValue; }
        set
        {
            if (IsFromTween)
            {
                m_TypedStart = ToFloat(value) + (m_IsRelative ? m_TypedEnd : 0f);
                m_StartValue = m_TypedStart;
            }
            else
            {
                m_TypedStart = Component((Vector3)value);
                m_StartValue = value;
            }
        }
    }

    protected internal override object EndValue
    {
        get { return m_EndValue; }
        set
        {
            if (IsFromTween)
            {
                m_TypedEnd = Component((Vector3)value);
                m_EndValue = value;
            }
            else
            {
                m_TypedEnd = ToFloat(value);
                m_EndValue = m_TypedEnd;
            }
        }
    }

    internal override int PartId() { return 1; }

    // The component this plug-in drives, and the vector with it replaced.
    internal virtual float Component(Vector3 value) { return value.x; }

    internal virtual Vector3 WithComponent(Vector3 value, float component)
    {
        value.x = component;
        return value;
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

    protected override void ShiftByLoops(int loopCount) { m_TypedStart += m_TypedChange * loopCount; }

    protected override float DurationForSpeed(float speed) { return Math.Abs(m_TypedChange / speed); }

    protected override void ApplyAt(float elapsed)
    {
        float value = Ease(elapsed, m_TypedStart, m_TypedChange);
        if (WholeUnits)
            value = (float)Math.Truncate(value);
        WriteComponent(value);
    }

    internal override void ApplyStart() { WriteComponent(m_TypedStart); }
    internal override void ApplyEnd() { WriteComponent(m_TypedEnd); }

    // The type test: a member that is not a Vector3 throws here, as the tweener expects of a bad bind.
    void WriteComponent(float component) { WriteVector3(WithComponent(ReadVector3(), component)); }
}
