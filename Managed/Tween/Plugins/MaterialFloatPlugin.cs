using System;
using NorvoEngine;

// Drives a named float of a material. Only used when handed over as a ready plug-in: the member name of
// the request must still name a public member of the Material, but the value driven is Property's.
public class MaterialFloatPlugin : LerpworkPlugin
{
    internal static readonly Type[] validValueTypes = {typeof(float)};

    internal float m_TypedStart;
    internal float m_TypedEnd;
    internal float m_TypedChange;
    string m_MaterialProperty;

    public MaterialFloatPlugin(float end) : this(end, false) { }
    public MaterialFloatPlugin(float end, EaseKind easeKind) : this(end, easeKind, false) { }
    public MaterialFloatPlugin(float end, bool isRelative) : base(end, isRelative) { }
    public MaterialFloatPlugin(float end, EaseKind easeKind, bool isRelative) : base(end, easeKind, isRelative) { }
    public MaterialFloatPlugin(float end, AnimationCurve easeCurve, bool isRelative) : base(end, easeCurve, isRelative) { }

    public MaterialFloatPlugin Property(string materialProperty)
    {
        m_MaterialProperty = materialProperty;
        return this;
    }

    protected override void CopyOptionsTo(LerpworkPlugin copy)
    {
        ((MaterialFloatPlugin)copy).m_MaterialProperty = m_MaterialProperty;
    }

    internal override bool AcceptsTarget(object target) { return target is Material; }

    protected override object ReadValue() { return ((Material)m_Tweener.target).GetFloat(m_MaterialProperty); }

    protected override void WriteValue(object value)
    {
        ((Material)m_Tweener.target).SetFloat(m_MaterialProperty, ToFloat(value));
    }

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

    protected override void ApplyAt(float elapsed) { WriteValue(Ease(elapsed, m_TypedStart, m_TypedChange)); }
}
