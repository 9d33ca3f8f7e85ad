using System;
using NorvoEngine;

// Types the end text into a string member from its beginning, over the start text (or, relative, after
// it). The ease shapes the number of characters shown; speeds are characters per second.
public class StringPlugin : LerpworkPlugin
{
    internal static readonly Type[] validValueTypes = {typeof(string)};

    internal string m_TypedStart = string.Empty;
    internal string m_TypedEnd = string.Empty;
    // The number of characters to type.
    internal float m_TypedChange;

    public StringPlugin(string end) : base(end, false) { }
    public StringPlugin(string end, EaseKind easeKind) : base(end, easeKind, false) { }
    public StringPlugin(string end, bool isRelative) : base(end, isRelative) { }
    public StringPlugin(string end, EaseKind easeKind, bool isRelative) : base(end, easeKind, isRelative) { }
    public StringPlugin(string end, AnimationCurve easeCurve, bool isRelative) : base(end, easeCurve, isRelative) { }

    static string TextOf(object value) { return value != null ? value.ToString() : string.Empty; }

    protected internal override object StartValue
    {
        get { return m_StartValue; }
        set
        {
            m_TypedStart = IsFromTween && m_IsRelative ? m_TypedEnd + TextOf(value) : TextOf(value);
            m_StartValue = m_TypedStart;
        }
    }

    protected internal override object EndValue
    {
        get { return m_EndValue; }
        set
        {
            m_TypedEnd = TextOf(value);
            m_EndValue = m_TypedEnd;
        }
    }

    protected override void ComputeChange() { m_TypedChange = m_TypedEnd.Length; }

    protected override void ShiftByLoops(int loopCount)
    {
        if (loopCount > 0)
        {
            for (int i = 0; i < loopCount; ++i)
                m_TypedStart += m_TypedEnd;
            return;
        }
        int length = Math.Max(0, m_TypedStart.Length + loopCount * m_TypedEnd.Length);
        m_TypedStart = m_TypedStart.Substring(0, Math.Min(length, m_TypedStart.Length));
    }

    protected override float DurationForSpeed(float speed) { return Math.Abs(m_TypedChange / speed); }

    protected override void ApplyAt(float elapsed)
    {
        // Overshooting eases would count beyond the end text.
        int count = Mathf.RoundToInt(Ease(elapsed, 0f, m_TypedChange));
        count = Math.Max(0, Math.Min(count, m_TypedEnd.Length));
        string typed = m_TypedEnd.Substring(0, count);
        if (m_IsRelative)
            WriteValue(m_TypedStart + typed);
        else if (count < m_TypedChange && count < m_TypedStart.Length)
            WriteValue(typed + m_TypedStart.Substring(count));
        else
            WriteValue(typed);
    }
}
