using System;
using System.Collections.Generic;
using NorvoEngine;

// The description of a single-target tween before it exists: a fluent builder whose setters return it.
//   Lerpwork.To(transform, 1f, new LerpworkParams().Prop("localPosition", end).Ease(EaseKind.BackOut));
// ApplyTo resolves the member names on the target and binds one plug-in per member; a member that
// cannot be tweened is left out with a warning. A set may be applied to several tweens: ready plug-ins
// are cloned once bound, and lists and parameter arrays are shared.
public partial class LerpworkParams : LerpworkCommonParams
{
    internal AnimationCurve m_EaseCurve;
    // The member requests in order: the first inline (most sets tween one member, and its entry, list and
    // array would be three objects a move), the others from the second on in a list.
    internal int m_PropertyCount;
    internal string m_FirstPropertyName;
    internal object m_FirstEndValue;
    internal bool m_FirstIsRelative;
    internal List<PropertyEntry> m_MoreProperties;
    internal TweenCallbackTriple m_OnPluginOverwritten;
    internal bool m_WholeUnits;
    internal bool m_SpeedBased;
    internal bool m_EaseSet;
    internal EaseKind m_EaseKind;
    internal float m_EaseOvershoot;
    internal float m_EasePeriod;
    // Seconds before the tween starts.
    internal float m_Delay;
    internal bool m_IsFrom;

    public LerpworkParams()
    {
        m_EaseKind = Lerpwork.DefaultEase;
        m_EaseOvershoot = Lerpwork.DefaultEaseOvershoot;
        m_EasePeriod = Lerpwork.DefaultEasePeriod;
    }

    public LerpworkParams Id(string id)
    {
        m_Id = id;
        return this;
    }

    public LerpworkParams IntId(int intId)
    {
        m_IntId = intId;
        return this;
    }

    public LerpworkParams AutoKill(bool autoKill)
    {
        m_AutoKill = autoKill;
        return this;
    }

    public LerpworkParams UpdateType(LerpworkUpdateKind updateKind)
    {
        m_UpdateKind = updateKind;
        return this;
    }

    public LerpworkParams TimeScale(float timeScale)
    {
        m_TimeScale = timeScale;
        return this;
    }

    // The loop kind goes back to the manager's default current at the call.
    public LerpworkParams Loops(int loops) { return Loops(loops, Lerpwork.DefaultLoopKind); }

    public LerpworkParams Loops(int loops, LerpworkLoopKind loopKind)
    {
        SetLoops(loops, loopKind);
        return this;
    }

    public LerpworkParams Prop(string propertyName, object endValue) { return PropWithMode(propertyName, endValue, false); }

    public LerpworkParams PropWithMode(string propertyName, object endValue, bool isRelative)
    {
        if (m_PropertyCount == 0)
        {
            m_FirstPropertyName = propertyName;
            m_FirstEndValue = endValue;
            m_FirstIsRelative = isRelative;
        }
        else
        {
            if (m_MoreProperties == null)
                m_MoreProperties = new List<PropertyEntry>(1);
            m_MoreProperties.Add(new PropertyEntry(propertyName, endValue, isRelative));
        }
        ++m_PropertyCount;
        return this;
    }

    // The member request at index, 0 to m_PropertyCount - 1, as one entry.
    internal PropertyEntry PropertyAt(int index)
    {
        return index == 0 ? new PropertyEntry(m_FirstPropertyName, m_FirstEndValue, m_FirstIsRelative)
                          : m_MoreProperties[index - 1];
    }

    public LerpworkParams ReplaceProps(string propertyName, object endValue) { return ReplaceProps(propertyName, endValue, false); }

    public LerpworkParams ReplaceProps(string propertyName, object endValue, bool isRelative)
    {
        m_PropertyCount = 0;
        m_FirstPropertyName = null;
        m_FirstEndValue = null;
        m_MoreProperties = null;
        return PropWithMode(propertyName, endValue, isRelative);
    }

    public bool HasProps() { return m_PropertyCount > 0; }

    public LerpworkParams Ease(EaseKind easeKind)
    {
        return EaseWith(easeKind, Lerpwork.DefaultEaseOvershoot, Lerpwork.DefaultEasePeriod);
    }

    public LerpworkParams EaseWith(EaseKind easeKind, float overshootOrAmplitude)
    {
        return EaseWith(easeKind, overshootOrAmplitude, Lerpwork.DefaultEasePeriod);
    }

    public LerpworkParams EaseWith(EaseKind easeKind, float overshootOrAmplitude, float period)
    {
        m_EaseSet = true;
        m_EaseKind = easeKind;
        m_EaseOvershoot = overshootOrAmplitude;
        m_EasePeriod = period;
        return this;
    }

    public LerpworkParams EaseCurve(AnimationCurve curve)
    {
        m_EaseSet = true;
        m_EaseKind = EaseKind.Curve;
        m_EaseCurve = curve;
        return this;
    }

    public LerpworkParams Delay(float seconds)
    {
        m_Delay = seconds;
        return this;
    }

    public LerpworkParams StartPaused() { return StartPaused(true); }

    public LerpworkParams StartPaused(bool paused)
    {
        m_StartPaused = paused;
        return this;
    }

    // The tween's duration is then a speed in units per second.
    public LerpworkParams SpeedBased() { return SpeedBased(true); }

    public LerpworkParams SpeedBased(bool speedBased)
    {
        m_SpeedBased = speedBased;
        return this;
    }

    public LerpworkParams WholeUnits()
    {
        m_WholeUnits = true;
        return this;
    }

    public LerpworkParams AsFrom()
    {
        m_IsFrom = true;
        return this;
    }

    public LerpworkParams OnPluginOverwritten(TweenCallback callback)
    {
        m_OnPluginOverwritten.plain = callback;
        return this;
    }

    public LerpworkParams OnPluginOverwritten(TweenEventCallback callback, params object[] parameters)
    {
        m_OnPluginOverwritten.withEvent = callback;
        m_OnPluginOverwritten.parameters = parameters;
        return this;
    }

    // Exact type identity: no base class or interface matches; null never does.
    public static bool AcceptsValue(object value, IList<Type> types)
    {
        if (value == null)
            return false;
        Type type = value.GetType();
        for (int i = 0; i < types.Count; ++i)
        {
            if (types[i] == type)
                return true;
        }
        return false;
    }
}
