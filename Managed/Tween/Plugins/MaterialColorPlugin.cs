using System;
using NorvoEngine;

// Drives a named colour of a material (the tweener's target is the material itself), with a clamped
// lerp, so eases that overshoot hold the colour at its ends. Only used when handed over as a ready
// plug-in after Property: the member name of the request must still name a public member of the
// Material, but the colour driven is Property's. Without a colour name the plug-in is refused.
public class MaterialColorPlugin : LerpworkPlugin
{
    internal static readonly Type[] validValueTypes = {typeof(Color)};

    string m_ColorName;
    internal Color m_TypedStart;
    internal Color m_TypedEnd;
    // The length a speed divides: one whole colour transition.
    float m_SpeedLength;
    internal Color m_TypedChange;

    public MaterialColorPlugin(Color end) : base(end, false) { }
    public MaterialColorPlugin(Color end, EaseKind easeKind) : base(end, easeKind, false) { }
    public MaterialColorPlugin(Color end, bool isRelative) : base(end, isRelative) { }
    public MaterialColorPlugin(Color end, EaseKind easeKind, bool isRelative) : base(end, easeKind, isRelative) { }
    public MaterialColorPlugin(Color end, AnimationCurve easeCurve, bool isRelative) : base(end, easeCurve, isRelative) { }

    public MaterialColorPlugin Property(MaterialColorName colorName) { return Property(colorName.ToString()); }

    public MaterialColorPlugin Property(string colorName)
    {
        m_ColorName = colorName;
        return this;
    }

    protected override void CopyOptionsTo(LerpworkPlugin copy) { ((MaterialColorPlugin)copy).m_ColorName = m_ColorName; }

    internal override bool AcceptsTarget(object target) { return target is Material && m_ColorName != null; }

    protected override object ReadValue() { return ((Material)m_Tweener.target).GetColor(m_ColorName); }

    protected override void WriteValue(object value) { ((Material)m_Tweener.target).SetColor(m_ColorName, (Color)value); }

    protected internal override object StartValue
    {
        get { return m_StartValue; }
        set
        {
            m_TypedStart = IsFromTween && m_IsRelative ? m_TypedEnd + (Color)value : (Color)value;
            m_StartValue = m_TypedStart;
        }
    }

    protected internal override object EndValue
    {
        get { return m_EndValue; }
        set
        {
            m_TypedEnd = (Color)value;
            m_EndValue = m_TypedEnd;
        }
    }

    protected override void ComputeChange()
    {
        m_SpeedLength = 1f;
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

    protected override float DurationForSpeed(float speed) { return Math.Abs(m_SpeedLength / speed); }

    // Whole units do not apply to colours.
    protected override void ApplyAt(float elapsed) { WriteValue(Color.Lerp(m_TypedStart, m_TypedEnd, EasedFraction(elapsed))); }
}
