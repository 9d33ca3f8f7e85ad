using System;
using System.Collections.Generic;
using System.Reflection;
using NorvoEngine;

// Applying a tween's parameter set: the settings into the tweener, and one bound plug-in per member
// that can be tweened, chosen by the member's declared type.
public partial class LerpworkParams
{
    const string kMissingMemberWarning = "{0} has no public property or field named \"{1}\": it is not tweened";
    const string kRejectedTargetWarning = "a {0} cannot tween {1}: the member is not tweened";
    const string kNoValidPluginWarning = "the end value of \"{1}\" on {0} does not suit the member's type: it is not tweened";
    const string kConversionWarning =
        "the end value of \"{1}\" on {0} cannot be converted to a number for the member's type {2}: it is not tweened";

    // A plug-in class of the member-type map: the end-value types it accepts and how it is built from
    // an accepted end value and the relative flag.
    sealed class PluginChoice
    {
        public readonly Type[] validValueTypes;
        public readonly Func<object, bool, LerpworkPlugin> create;

        public PluginChoice(Type[] validValueTypes, Func<object, bool, LerpworkPlugin> create)
        {
            this.validValueTypes = validValueTypes;
            this.create = create;
        }
    }

    // Members of any other type get a FloatPlugin from the end value converted to a number.
    static readonly Dictionary<Type, PluginChoice> s_MemberTypeMap = BuildMemberTypeMap();

    static Dictionary<Type, PluginChoice> BuildMemberTypeMap()
    {
        Dictionary<Type, PluginChoice> map = new Dictionary<Type, PluginChoice>();
        map.Add(typeof(Vector2), new PluginChoice(Vector2Plugin.validValueTypes,
                                                  (value, relative) => new Vector2Plugin((Vector2)value, relative)));
        map.Add(typeof(Vector3), new PluginChoice(Vector3Plugin.validValueTypes,
                                                  (value, relative) => PluginRecycler.Vector3(relative, value)));
        map.Add(typeof(Vector4), new PluginChoice(Vector4Plugin.validValueTypes,
                                                  (value, relative) => new Vector4Plugin((Vector4)value, relative)));
        map.Add(typeof(Quaternion), new PluginChoice(RotationPlugin.validValueTypes, (value, relative) => value is Vector3
            ? new RotationPlugin((Vector3)value, relative) : new RotationPlugin((Quaternion)value, relative)));
        map.Add(typeof(Color), new PluginChoice(ColorPlugin.validValueTypes,
                                                (value, relative) => PluginRecycler.Color(relative, value)));
        map.Add(typeof(Color32), new PluginChoice(Color32Plugin.validValueTypes,
                                                  (value, relative) => new Color32Plugin((Color32)value, relative)));
        map.Add(typeof(Rect), new PluginChoice(RectPlugin.validValueTypes,
                                               (value, relative) => new RectPlugin((Rect)value, relative)));
        map.Add(typeof(string), new PluginChoice(StringPlugin.validValueTypes,
                                                 (value, relative) => new StringPlugin((string)value, relative)));
        map.Add(typeof(int), new PluginChoice(IntPlugin.validValueTypes,
                                              (value, relative) => new IntPlugin((int)value, relative)));
        return map;
    }

    // Called by the tweener's constructor and its reset with new parameters.
    public void ApplyTo(LerpworkTweener tweener, object target)
    {
        ApplyCommon(tweener);
        // A speed-based set without an ease of its own plays linear; the set keeps the change.
        if (m_SpeedBased && !m_EaseSet)
            m_EaseKind = EaseKind.Linear;
        tweener.m_WholeUnits = m_WholeUnits;
        tweener.m_SpeedBased = m_SpeedBased;
        tweener.m_EaseKind = m_EaseKind;
        tweener.m_EaseCurve = m_EaseCurve;
        tweener.m_EaseOvershoot = m_EaseOvershoot;
        tweener.m_EasePeriod = m_EasePeriod;
        tweener.m_Delay = tweener.m_RestartDelay = m_Delay;
        tweener.m_IsFrom = m_IsFrom;
        tweener.m_OnPluginOverwritten = m_OnPluginOverwritten;
        // Sized for the entries: most sets tween one member, and a list grown from empty reserves four.
        tweener.m_Plugins = PluginRecycler.TakeList(m_PropertyCount);
        if (m_PropertyCount == 0)
            return;
        Type targetType = target != null ? target.GetType() : null;
        AddPlugin(tweener, target, targetType, m_FirstPropertyName, m_FirstEndValue, m_FirstIsRelative);
        for (int i = 1; i < m_PropertyCount; ++i)
        {
            PropertyEntry entry = m_MoreProperties[i - 1];
            AddPlugin(tweener, target, targetType, entry.propertyName, entry.endValue, entry.isRelative);
        }
    }

    void AddPlugin(LerpworkTweener tweener, object target, Type targetType, string name, object endValue,
                   bool isRelative)
    {
        PropertyInfo property;
        FieldInfo field;
        LerpworkPlugin plugin = PluginFor(name, endValue, isRelative, target, targetType, out property, out field);
        if (plugin == null)
            return;
        plugin.Bind(tweener, name, m_EaseKind, targetType, property, field);
        tweener.m_Plugins.Add(plugin);
    }

    // Null, after its warning, when the member cannot be tweened; otherwise the plug-in and the member.
    static LerpworkPlugin PluginFor(string name, object endValue, bool isRelative, object target, Type targetType,
                                    out PropertyInfo property, out FieldInfo field)
    {
        property = null;
        field = null;
        if (name != null && targetType != null)
        {
            MemberLookup.Find(targetType, name, out property, out field);
        }
        if (property == null && field == null)
        {
            LerpworkWarning.Log(string.Format(kMissingMemberWarning, target, name));
            return null;
        }

        LerpworkPlugin ready = endValue as LerpworkPlugin;
        if (ready != null)
        {
            if (!ready.AcceptsTarget(target))
            {
                LerpworkWarning.Log(string.Format(kRejectedTargetWarning, LerpworkUtils.ShortTypeName(ready), target));
                return null;
            }
            return ready.IsBound ? ready.CloneFresh() : ready;
        }

        Type memberType = property != null ? property.PropertyType : field.FieldType;
        PluginChoice choice;
        if (s_MemberTypeMap.TryGetValue(memberType, out choice))
        {
            if (AcceptsValue(endValue, choice.validValueTypes))
                return choice.create(endValue, isRelative);
            LerpworkWarning.Log(string.Format(kNoValidPluginWarning, target, name));
            return null;
        }
        float end;
        try
        {
            end = LerpworkPlugin.ToFloat(endValue);
        }
        catch (Exception e)
        {
            if (!(e is FormatException || e is InvalidCastException || e is OverflowException))
                throw;
            LerpworkWarning.Log(string.Format(kConversionWarning, target, name, memberType));
            return null;
        }
        return PluginRecycler.Float(isRelative, endValue is float ? endValue : end);
    }
}
