using System;
using NorvoEngine;

// Drives an int (or float) member with whole numbers: the eased value is rounded, halves to even.
public class IntPlugin : FloatPlugin
{
    internal static new readonly Type[] validValueTypes = {typeof(int)};

    public IntPlugin(float end) : base(end, false) { }
    public IntPlugin(float end, EaseKind easeKind) : base(end, easeKind, false) { }
    public IntPlugin(float end, bool isRelative) : base(end, isRelative) { }
    public IntPlugin(float end, EaseKind easeKind, bool isRelative) : base(end, easeKind, isRelative) { }
    public IntPlugin(float end, AnimationCurve easeCurve, bool isRelative) : base(end, easeCurve, isRelative) { }

    protected override void ApplyAt(float elapsed)
    {
        WriteValue((float)Mathf.RoundToInt(Ease(elapsed, m_TypedStart, m_TypedChange)));
    }
}
