using System;
using NorvoEngine;

// Drives a named float of a material. Only used when handed over as a ready plug-in: the member name of
// the request must still name a public member of the Material, but the value driven is Property's.
public class MaterialFloatPlugin : FloatPlugin
{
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

    protected override void ApplyAt(float elapsed) { WriteValue(Ease(elapsed, m_TypedStart, m_TypedChange)); }
}
