using System.Runtime.CompilerServices;
using System;
using System.Globalization;
using System.Reflection;
using NorvoEngine;

// The base of the property plug-ins: a tweener holds one per animated member. A plug-in owns the member's
// start, end and change, the ease that shapes the progress and the way the member is read and written:
// the five Transform placement properties through accessors bound once, every other member by
// reflection. Start and end are kept boxed (any value type, number or string a plug-in accepts; the box
// carries its type) and typed by the concrete class, which computes the value at a time.
//   new Vector3Plugin(new Vector3(0, 5, 0), true)   // as the end value of LerpworkParams.Prop
// Life: constructed -> Bind (by the parameters) -> Prepare (first advance) -> Advance per update.
// Main thread only.
[System.Runtime.InteropServices.StructLayout(System.Runtime.InteropServices.LayoutKind.Sequential)]
public abstract class LerpworkPlugin
{
    const string kPreparedTwiceWarning = "{0} on {1} was prepared already: the second preparation changes nothing";

    internal object m_StartValue;
    internal object m_EndValue;
    internal string m_PropertyName;
    internal Type m_TargetType;
    internal EaseFunction m_EaseFunction;
    internal EaseEntry m_EaseEntry;
    internal CurveEase m_CurveEase;
    internal PropertyInfo m_PropertyAccessor;
    internal FieldInfo m_FieldAccessor;
    internal LerpworkTweener m_Tweener;
    internal bool m_Bound;
    internal bool m_IsRelative;
    internal EaseKind m_EaseKind;
    internal bool m_Prepared;
    internal bool m_DurationSetForSpeed;
    internal bool m_UsesFastTransformAccess;
    // The member's compiled write for the concrete class's value type (a MemberWriter of it), made on
    // the first typed write; null where the reflective write stays.
    internal object m_TypedWriter;
    internal bool m_TypedWriterSought;
    // The member's compiled read for the concrete class's value type (a MemberReader of it), made on the
    // first typed read; null where the reflective read stays.
    internal object m_TypedReader;
    internal bool m_TypedReaderSought;
    // Made by a parameter set for one of its members and seen by nothing outside the library: taken back
    // for reuse when its tweener drops it (see PluginRecycler).
    internal bool m_Recyclable;
    // Last, and laid out in declaration order: the fields the update pass's plain step reads, beside the
    // concrete class's first ones.
    // m_EaseFunction's ease when the plug-in calls it by name (see DirectEase); set with it.
    internal DirectEase m_DirectEase;
    internal Transform m_TransformTarget;
    // Which of the Transform placement properties m_TransformTarget's accessors reach.
    internal TransformMember m_TransformMember;
    // Seconds: the tweener's duration, or the one derived from its speed.
    internal float m_Duration;
    internal bool m_EaseFlipped;
    // Completed loops already folded into the start by incremental looping.
    internal int m_PrevCompletedLoops;

    // No ease of its own: Bind selects the tweener's.
    protected LerpworkPlugin(object endValue, bool isRelative)
    {
        m_EndValue = endValue;
        m_IsRelative = isRelative;
    }

    protected LerpworkPlugin(object endValue, EaseKind easeKind, bool isRelative)
    {
        m_EndValue = endValue;
        m_IsRelative = isRelative;
        m_EaseKind = easeKind;
        m_EaseEntry = EaseEntry.For(easeKind);
        m_EaseFunction = m_EaseEntry.ease;
        m_DirectEase = m_EaseEntry.easeDirect;
    }

    protected LerpworkPlugin(object endValue, AnimationCurve easeCurve, bool isRelative)
    {
        m_EndValue = endValue;
        m_IsRelative = isRelative;
        m_EaseKind = EaseKind.Curve;
        m_CurveEase = new CurveEase(easeCurve);
        m_EaseFunction = m_CurveEase.Evaluate;
        m_DirectEase = DirectEase.None;
    }

    // A kept plug-in made again as the constructor from a boxed end value makes it.
    internal void Renew(object endValue, bool isRelative)
    {
        m_EndValue = endValue;
        m_IsRelative = isRelative;
        m_Recyclable = true;
    }

    // Back to the state before construction: nothing of the last tween (its target, tweener, values)
    // stays reachable while the plug-in waits for reuse.
    internal void Clear()
    {
        m_StartValue = m_EndValue = null;
        m_PropertyName = null;
        m_TargetType = null;
        m_EaseFunction = null;
        m_DirectEase = DirectEase.None;
        m_EaseEntry = null;
        m_CurveEase = null;
        m_TransformTarget = null;
        m_TransformMember = TransformMember.None;
        m_PropertyAccessor = null;
        m_FieldAccessor = null;
        m_Tweener = null;
        m_Duration = 0f;
        m_Bound = m_EaseFlipped = m_IsRelative = m_Prepared = m_DurationSetForSpeed = false;
        m_EaseKind = default(EaseKind);
        m_PrevCompletedLoops = 0;
        m_UsesFastTransformAccess = false;
        m_TypedWriter = null;
        m_TypedWriterSought = false;
        m_TypedReader = null;
        m_TypedReaderSought = false;
        m_Recyclable = false;
        ClearTypedValues();
    }

    // The concrete class's typed copies of start, end and change back to zero.
    internal virtual void ClearTypedValues() { }

    public bool IsBound { get { return m_Bound; } }
    public float Duration { get { return m_Duration; } }
    public bool EaseFlipped { get { return m_EaseFlipped; } }
    public string PropertyName { get { return m_PropertyName; } }

    internal bool IsPrepared { get { return m_Prepared; } }

    // The tweener's From flag and whole-units flag, false before binding.
    protected bool IsFromTween { get { return m_Tweener != null && m_Tweener.isFrom; } }
    protected bool WholeUnits { get { return m_Tweener != null && m_Tweener.m_WholeUnits; } }

    protected internal abstract object StartValue { get; set; }
    protected internal abstract object EndValue { get; set; }

    protected abstract void ShiftByLoops(int loopCount);
    protected abstract void ComputeChange();
    // Seconds for the change at speed units per second.
    protected abstract float DurationForSpeed(float speed);
    protected abstract void ApplyAt(float elapsed);

    internal virtual void ApplyEnd() { WriteValue(m_EndValue); }
    internal virtual void ApplyStart() { WriteValue(StartValue); }
    internal virtual bool AcceptsTarget(object target) { return true; }
    // Which part of the member the plug-in drives: -1 the whole member.
    internal virtual int PartId() { return -1; }

    // The eased fraction (0 at the start, 1 at the end) at elapsed seconds.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    protected float EasedFraction(float elapsed) { return Ease(elapsed, 0f, 1f); }

    // The polynomial eases are called by name (they take neither overshoot nor period); the others
    // through the delegate.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    protected float Ease(float elapsed, float start, float change)
    {
        switch (m_DirectEase)
        {
        case DirectEase.QuadOut: return LerpworkEases.Quad.Out(elapsed, start, change, m_Duration, 0f, 0f);
        case DirectEase.Linear: return LerpworkEases.Linear.Ease(elapsed, start, change, m_Duration, 0f, 0f);
        case DirectEase.QuadIn: return LerpworkEases.Quad.In(elapsed, start, change, m_Duration, 0f, 0f);
        case DirectEase.QuadInOut: return LerpworkEases.Quad.InOut(elapsed, start, change, m_Duration, 0f, 0f);
        case DirectEase.CubicIn: return LerpworkEases.Cubic.In(elapsed, start, change, m_Duration, 0f, 0f);
        case DirectEase.CubicOut: return LerpworkEases.Cubic.Out(elapsed, start, change, m_Duration, 0f, 0f);
        }
        LerpworkTweener tweener = m_Tweener;
        return m_EaseFunction(elapsed, start, change, m_Duration, tweener.m_EaseOvershoot, tweener.m_EasePeriod);
    }

    protected virtual object ReadValue()
    {
        if (m_UsesFastTransformAccess)
            return IsVector3Member() ? (object)ReadTransformVector3() : (object)ReadTransformQuaternion();
        if (m_PropertyAccessor != null)
            return m_PropertyAccessor.GetValue(m_Tweener.target, null);
        return m_FieldAccessor.GetValue(m_Tweener.target);
    }

    protected virtual void WriteValue(object value)
    {
        if (m_UsesFastTransformAccess)
        {
            if (IsVector3Member())
                WriteVector3((Vector3)value);
            else
                WriteTransformQuaternion((Quaternion)value);
            return;
        }
        object target = m_Tweener.target;
        if (m_PropertyAccessor != null)
        {
            try
            {
                m_PropertyAccessor.SetValue(target, value, null);
            }
            catch (ArgumentException)
            {
                if (!(value is float))
                    throw;
                m_PropertyAccessor.SetValue(target, FlooredInt((float)value), null);
            }
            return;
        }
        try
        {
            m_FieldAccessor.SetValue(target, value);
        }
        catch (ArgumentException)
        {
            if (!(value is float))
                throw;
            m_FieldAccessor.SetValue(target, FlooredInt((float)value));
        }
    }

    // The Vector3 plug-ins' write without a box when the member is a bound Transform property. The
    // property is set here, not through a further inlined layer: the runtime copies the value at each.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    protected void WriteVector3(Vector3 value)
    {
        if (m_UsesFastTransformAccess)
        {
            switch (m_TransformMember)
            {
            case TransformMember.LocalPosition: m_TransformTarget.localPosition = value; return;
            case TransformMember.Position: m_TransformTarget.position = value; return;
            case TransformMember.LocalScale: m_TransformTarget.localScale = value; return;
            }
        }
        WriteTyped(value);
    }

    // The rotation plug-in's write without a box when the member is a bound Transform property.
    protected void WriteQuaternion(Quaternion value)
    {
        if (m_UsesFastTransformAccess && !IsVector3Member())
            WriteTransformQuaternion(value);
        else
            WriteTyped(value);
    }

    // The Vector3 plug-ins' read without a box when the member is a bound Transform property or has a
    // compiled read.
    protected Vector3 ReadVector3()
    {
        if (m_UsesFastTransformAccess && IsVector3Member())
            return ReadTransformVector3();
        Vector3 value;
        return ReadTyped(out value) ? value : (Vector3)ReadValue();
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal bool IsVector3Member()
    {
        return m_TransformMember == TransformMember.Position || m_TransformMember == TransformMember.LocalPosition ||
               m_TransformMember == TransformMember.LocalScale;
    }

    Vector3 ReadTransformVector3()
    {
        switch (m_TransformMember)
        {
        case TransformMember.Position: return m_TransformTarget.position;
        case TransformMember.LocalPosition: return m_TransformTarget.localPosition;
        default: return m_TransformTarget.localScale;
        }
    }

    Quaternion ReadTransformQuaternion()
    {
        return m_TransformMember == TransformMember.Rotation ? m_TransformTarget.rotation : m_TransformTarget.localRotation;
    }

    void WriteTransformQuaternion(Quaternion value)
    {
        if (m_TransformMember == TransformMember.Rotation)
            m_TransformTarget.rotation = value;
        else
            m_TransformTarget.localRotation = value;
    }

    // A value of the concrete class's own type written by the member's compiled write where it has one,
    // else as WriteValue writes it (the same member set to the same value, without the box and invoke).
    protected void WriteTyped<T>(T value)
    {
        if (!m_UsesFastTransformAccess && !m_TypedWriterSought)
        {
            m_TypedWriterSought = true;
            m_TypedWriter = MemberWriter<T>.For(GetType(), m_TargetType, m_PropertyAccessor, m_FieldAccessor);
        }
        MemberWriter<T> writer = m_TypedWriter as MemberWriter<T>;
        if (writer != null)
            writer.write(m_Tweener.target, value);
        else
            WriteValue(value);
    }

    // The member read as the concrete class's own type by its compiled read, without a box; false (value
    // left at its default) where the member has none: the caller then reads through ReadValue.
    protected bool ReadTyped<T>(out T value)
    {
        if (!m_UsesFastTransformAccess && !m_TypedReaderSought)
        {
            m_TypedReaderSought = true;
            m_TypedReader = MemberReader<T>.For(GetType(), m_TargetType, m_PropertyAccessor, m_FieldAccessor);
        }
        MemberReader<T> reader = m_UsesFastTransformAccess ? null : m_TypedReader as MemberReader<T>;
        if (reader == null)
        {
            value = default(T);
            return false;
        }
        value = reader.read(m_Tweener.target);
        return true;
    }

    static object FlooredInt(float value) { return (int)Math.Floor(value); }

    // The parameters resolved the member on the target's type; exactly one handle is set.
    internal void Bind(LerpworkTweener tweener, string propertyName, EaseKind easeKind, Type targetType,
                       PropertyInfo propertyHandle, FieldInfo fieldHandle)
    {
        BindOptions(tweener, propertyName);
        m_Bound = true;
        m_Tweener = tweener;
        m_PropertyName = propertyName;
        m_TargetType = targetType;
        m_TypedWriter = null;
        m_TypedWriterSought = false;
        m_TypedReader = null;
        m_TypedReaderSought = false;
        bool hasOwnEase = m_EaseKind == EaseKind.Curve || m_EaseEntry != null;
        if (!hasOwnEase || tweener.speedBased || (easeKind == EaseKind.Curve && m_CurveEase == null))
            SelectEase(easeKind);
        m_Duration = tweener.duration;
        BindTransformAccess(tweener.target);
        if (!m_UsesFastTransformAccess)
        {
            m_PropertyAccessor = propertyHandle;
            m_FieldAccessor = fieldHandle;
        }
    }

    // The accessors are the Transform property's own getter and setter, called on the target.
    void BindTransformAccess(object target)
    {
        m_TransformTarget = null;
        m_TransformMember = TransformMember.None;
        m_UsesFastTransformAccess = false;
        if (m_TargetType != typeof(Transform))
            return;
        switch (m_PropertyName)
        {
        case "position": m_TransformMember = TransformMember.Position; break;
        case "localPosition": m_TransformMember = TransformMember.LocalPosition; break;
        case "localScale": m_TransformMember = TransformMember.LocalScale; break;
        case "rotation": m_TransformMember = TransformMember.Rotation; break;
        case "localRotation": m_TransformMember = TransformMember.LocalRotation; break;
        default: return;
        }
        m_TransformTarget = (Transform)target;
        m_UsesFastTransformAccess = true;
    }

    public void Prepare() { Prepare(false); }

    // Fixes start, end and change. durationOnly derives a speed-based duration and puts the boxed values
    // back, so a later full preparation still starts from the member as it is then.
    public void Prepare(bool durationOnly)
    {
        if (m_Prepared)
        {
            LerpworkWarning.Log(string.Format(kPreparedTwiceWarning, this, m_Tweener != null ? m_Tweener.target : null));
            return;
        }
        bool deriveDuration = m_Tweener.speedBased && !m_DurationSetForSpeed;
        object keptStart = null, keptEnd = null;
        if (durationOnly)
        {
            if (deriveDuration)
            {
                keptStart = m_StartValue;
                keptEnd = m_EndValue;
            }
        }
        else
        {
            m_Prepared = true;
        }
        // The end first: the start setters of relative From tweens add the typed end.
        if (m_Tweener.isFrom)
        {
            object given = m_EndValue;
            ReadEnd();
            StartValue = given;
        }
        else
        {
            EndValue = m_EndValue;
            ReadStart();
        }
        ComputeChange();
        if (deriveDuration)
        {
            m_Duration = DurationForSpeed(m_Duration);
            m_DurationSetForSpeed = true;
            if (durationOnly)
            {
                m_StartValue = keptStart;
                m_EndValue = keptEnd;
            }
        }
    }

    // The start of a To tween read from the target. A plug-in that works on a typed copy may leave the
    // box until something asks for it.
    protected virtual void ReadStart() { StartValue = ReadValue(); }

    // The end of a From tween read from the target, as ReadStart reads a To tween's start.
    protected virtual void ReadEnd() { EndValue = ReadValue(); }

    internal void PrepareDurationOnly()
    {
        if (!m_DurationSetForSpeed)
            Prepare(true);
    }

    // elapsed: seconds into the current loop, already mirrored by the tweener.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal void Advance(float elapsed)
    {
        if (m_Tweener.m_LoopKind == LerpworkLoopKind.Incremental)
        {
            if (m_PrevCompletedLoops != m_Tweener.m_CompletedLoops)
                FoldCompletedLoops();
        }
        else if (m_PrevCompletedLoops != 0)
        {
            ShiftByLoops(-m_PrevCompletedLoops);
            m_PrevCompletedLoops = 0;
        }
        if (m_Duration < elapsed)
            elapsed = m_Duration;
        // A speed-derived duration of 0 inside a longer tweener would divide by zero in the ease.
        if (m_Duration <= 0f)
        {
            ApplyEnd();
            return;
        }
        ApplyAt(elapsed);
    }

    // Incremental loops: the start moves on by the loops completed since the last fold. A call of its own:
    // the runtime stores zero into every local of an inlined body at each use, taken or not.
    [MethodImpl(MethodImplOptions.NoInlining)]
    internal void FoldCompletedLoops()
    {
        int completed = m_Tweener.m_CompletedLoops;
        int loops = m_Tweener.m_Loops;
        // The last loop of a finite tween does not shift again.
        int folded = loops >= 0 && completed >= loops ? completed - 1 : completed;
        int delta = folded - m_PrevCompletedLoops;
        if (delta != 0)
        {
            ShiftByLoops(delta);
            m_PrevCompletedLoops = folded;
        }
    }

    // Curve eases and the in-out eases have no inverse: only the flag toggles.
    internal void FlipEase()
    {
        m_EaseFlipped = !m_EaseFlipped;
        if (m_EaseKind == EaseKind.Curve || m_EaseEntry == null || m_EaseEntry.inverseEase == null)
            return;
        m_EaseFunction = m_EaseFlipped ? m_EaseEntry.inverseEase : m_EaseEntry.ease;
        m_DirectEase = m_EaseFlipped ? m_EaseEntry.inverseDirect : m_EaseEntry.easeDirect;
    }

    // A curve kind without a curve on the tweener falls back to QuadOut.
    internal void SelectEase(EaseKind easeKind)
    {
        m_EaseKind = easeKind;
        if (easeKind == EaseKind.Curve)
        {
            AnimationCurve curve = m_Tweener != null ? m_Tweener.easeCurve : null;
            if (curve != null)
            {
                m_CurveEase = new CurveEase(curve);
                m_EaseEntry = null;
                m_EaseFunction = m_CurveEase.Evaluate;
                m_DirectEase = DirectEase.None;
                return;
            }
            m_EaseKind = EaseKind.QuadOut;
            m_EaseEntry = EaseEntry.For(EaseKind.QuadOut);
        }
        else
        {
            m_EaseEntry = EaseEntry.For(easeKind);
        }
        bool inverse = m_EaseFlipped && m_EaseEntry.inverseEase != null;
        m_EaseFunction = inverse ? m_EaseEntry.inverseEase : m_EaseEntry.ease;
        m_DirectEase = inverse ? m_EaseEntry.inverseDirect : m_EaseEntry.easeDirect;
    }

    // An unbound, unprepared copy with the value the caller gave (a From tween keeps it as its start).
    internal LerpworkPlugin CloneFresh()
    {
        object value = m_Tweener != null && m_Tweener.isFrom ? m_StartValue : m_EndValue;
        LerpworkPlugin copy = (LerpworkPlugin)Activator.CreateInstance(
            GetType(), BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic, null,
            new object[] {value, m_EaseKind, m_IsRelative}, null);
        CopyOptionsTo(copy);
        return copy;
    }

    // Runs first in Bind: a concrete class's own checks of the tweener and member.
    protected virtual void BindOptions(LerpworkTweener tweener, string propertyName) { }

    // Settings of a concrete class that are not constructor arguments (a material property name, ...).
    protected virtual void CopyOptionsTo(LerpworkPlugin copy) { }

    // Numbers of any width, booleans and numeric text in the invariant culture, so "2.5" reads the same
    // under every locale; null gives 0.
    internal static float ToFloat(object value) { return Convert.ToSingle(value, CultureInfo.InvariantCulture); }

    internal void ApplyLoopShift(int loopCount) { ShiftByLoops(loopCount); }
}
