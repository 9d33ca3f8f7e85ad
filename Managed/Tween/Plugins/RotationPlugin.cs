using System;
using NorvoEngine;

// Drives a Quaternion member through Euler angles in degrees. By default each axis turns the short way
// round and end angles above 360 wrap; with full turns allowed the angles are taken as given.
public class RotationPlugin : LerpworkPlugin
{
    internal static readonly Type[] validValueTypes = {typeof(Vector3), typeof(Quaternion)};

    internal Vector3 m_TypedStart;
    internal Vector3 m_TypedEnd;
    internal Vector3 m_TypedChange;
    bool m_AllowFullTurns;

    public RotationPlugin(Quaternion end) : base(end, false) { }
    public RotationPlugin(Quaternion end, EaseKind easeKind) : base(end, easeKind, false) { }
    public RotationPlugin(Quaternion end, bool isRelative) : base(end, isRelative) { }
    public RotationPlugin(Quaternion end, EaseKind easeKind, bool isRelative) : base(end, easeKind, isRelative) { }
    public RotationPlugin(Quaternion end, AnimationCurve easeCurve, bool isRelative) : base(end, easeCurve, isRelative) { }
    // Euler angles in degrees: kept as given until preparation, so 450 still means 450.
    public RotationPlugin(Vector3 end) : base(end, false) { }
    public RotationPlugin(Vector3 end, EaseKind easeKind) : base(end, easeKind, false) { }
    public RotationPlugin(Vector3 end, bool isRelative) : base(end, isRelative) { }
    public RotationPlugin(Vector3 end, EaseKind easeKind, bool isRelative) : base(end, easeKind, isRelative) { }
    public RotationPlugin(Vector3 end, AnimationCurve easeCurve, bool isRelative) : base(end, easeCurve, isRelative) { }

    public RotationPlugin AllowFullTurns() { return AllowFullTurns(true); }

    public RotationPlugin AllowFullTurns(bool allow)
    {
        m_AllowFullTurns = allow;
        return this;
    }

    protected override void CopyOptionsTo(LerpworkPlugin copy) { ((RotationPlugin)copy).m_AllowFullTurns = m_AllowFullTurns; }

    static Vector3 EulerOf(object value)
    {
        if (value is Vector3)
            return (Vector3)value;
        return ((Quaternion)value).eulerAngles;
    }

    protected internal override object StartValue
    {
        get { return m_StartValue; }
        set
        {
            m_TypedStart = IsFromTween && m_IsRelative ? m_TypedEnd + EulerOf(value) : EulerOf(value);
            m_StartValue = Quaternion.Euler(m_TypedStart);
        }
    }

    protected internal override object EndValue
    {
        get { return m_EndValue; }
        set
        {
            m_TypedEnd = EulerOf(value);
            m_EndValue = Quaternion.Euler(m_TypedEnd);
        }
    }

    protected override void ComputeChange()
    {
        if (m_IsRelative && !IsFromTween)
        {
            m_TypedChange = m_TypedEnd;
            EndValue = m_TypedStart + m_TypedChange;
            return;
        }
        if (m_AllowFullTurns)
        {
            m_TypedChange = m_TypedEnd - m_TypedStart;
            return;
        }
        Vector3 end = new Vector3(Wrapped(m_TypedEnd.x), Wrapped(m_TypedEnd.y), Wrapped(m_TypedEnd.z));
        m_TypedEnd = end;
        m_TypedChange = new Vector3(ShortWay(end.x - m_TypedStart.x), ShortWay(end.y - m_TypedStart.y),
                                    ShortWay(end.z - m_TypedStart.z));
    }

    static float Wrapped(float angle) { return angle > 360f ? angle % 360f : angle; }

    static float ShortWay(float change)
    {
        float magnitude = Math.Abs(change);
        if (magnitude <= 180f)
            return change;
        return change > 0f ? -(360f - magnitude) : 360f - magnitude;
    }

    protected override void ShiftByLoops(int loopCount) { m_TypedStart += m_TypedChange * loopCount; }

    // The speed counts full turns per second.
    protected override float DurationForSpeed(float speed) { return Math.Abs(m_TypedChange.magnitude / (speed * 360f)); }

    protected override void ApplyAt(float elapsed)
    {
        double e = EasedFraction(elapsed);
        Vector3 euler = new Vector3((float)(m_TypedStart.x + m_TypedChange.x * e),
                                    (float)(m_TypedStart.y + m_TypedChange.y * e),
                                    (float)(m_TypedStart.z + m_TypedChange.z * e));
        WriteQuaternion(Quaternion.Euler(euler));
    }
}
