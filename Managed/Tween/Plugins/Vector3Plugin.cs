using System;
using System.Runtime.CompilerServices;
using NorvoEngine;

// Drives a Vector3 member component by component.
// Laid out in declaration order, the update pass's fields first (see LerpworkPlugin).
[System.Runtime.InteropServices.StructLayout(System.Runtime.InteropServices.LayoutKind.Sequential)]
public class Vector3Plugin : LerpworkPlugin
{
    internal static readonly Type[] validValueTypes = {typeof(Vector3)};

    // m_TypedStart and m_TypedChange widened to double, kept with them by every write (see
    // WidenStartAndChange): the update pass's plain step sums in double, and reads these without the six
    // conversions on its way to the write. A float widens exactly, so the sums are the same.
    internal double m_WideStartX, m_WideStartY, m_WideStartZ;
    internal double m_WideChangeX, m_WideChangeY, m_WideChangeZ;
    internal Vector3 m_TypedStart;
    internal Vector3 m_TypedEnd;
    internal Vector3 m_TypedChange;

    // The start as read, while its box is not made yet (see ReadStart).
    Vector3 m_ReadStart;
    bool m_StartUnboxed;
    // A From tween's end as read is m_TypedEnd, while its box is not made yet (see ReadEnd).
    bool m_EndUnboxed;

    internal override void ClearTypedValues()
    {
        m_TypedStart = m_TypedEnd = m_TypedChange = m_ReadStart = default(Vector3);
        m_StartUnboxed = m_EndUnboxed = false;
        WidenStartAndChange();
    }

    // After every write of m_TypedStart or m_TypedChange.
    void WidenStartAndChange()
    {
        m_WideStartX = m_TypedStart.x;
        m_WideStartY = m_TypedStart.y;
        m_WideStartZ = m_TypedStart.z;
        m_WideChangeX = m_TypedChange.x;
        m_WideChangeY = m_TypedChange.y;
        m_WideChangeZ = m_TypedChange.z;
    }

    public Vector3Plugin(Vector3 end) : base(end, false) { }
    public Vector3Plugin(Vector3 end, EaseKind easeKind) : base(end, easeKind, false) { }
    public Vector3Plugin(Vector3 end, bool isRelative) : base(end, isRelative) { }
    public Vector3Plugin(Vector3 end, EaseKind easeKind, bool isRelative) : base(end, easeKind, isRelative) { }
    public Vector3Plugin(Vector3 end, AnimationCurve easeCurve, bool isRelative) : base(end, easeCurve, isRelative) { }
    // The parameters' own box of a Vector3 end value (its type checked there), kept rather than unboxed and
    // boxed again.
    internal Vector3Plugin(bool isRelative, object boxedEnd) : base(boxedEnd, isRelative) { }

    protected internal override object StartValue
    {
        get
        {
            if (m_StartUnboxed)
            {
                m_StartValue = m_ReadStart;
                m_StartUnboxed = false;
            }
            return m_StartValue;
        }
        set
        {
            m_StartUnboxed = false;
            bool offset = IsFromTween && m_IsRelative;
            m_TypedStart = offset ? m_TypedEnd + (Vector3)value : (Vector3)value;
            WidenStartAndChange();
            // A box holds its value for good: the given one is kept unless the start is offset from it.
            m_StartValue = offset ? (object)m_TypedStart : value;
        }
    }

    protected internal override object EndValue
    {
        get
        {
            if (m_EndUnboxed)
            {
                m_EndValue = m_TypedEnd;
                m_EndUnboxed = false;
            }
            return m_EndValue;
        }
        set
        {
            m_EndUnboxed = false;
            m_TypedEnd = (Vector3)value;
            m_EndValue = value;
        }
    }

    // Every From move or scale ends at the member as it was: the end stays unboxed until a query asks for
    // it, as the start of a To tween does. Only the start of a From tween moves with its loops.
    protected override void ReadEnd()
    {
        if (m_Tweener.speedBased)
        {
            base.ReadEnd();
            return;
        }
        m_TypedEnd = ReadVector3();
        m_EndValue = null;
        m_EndUnboxed = true;
    }

    internal override void ApplyEnd()
    {
        if (m_EndUnboxed)
            WriteVector3(m_TypedEnd);
        else
            base.ApplyEnd();
    }

    // Every move of a position or scale starts here: the start stays unboxed until a rewind or a query
    // asks for it. A speed-based tween keeps the boxed read, as its duration-only preparation puts the
    // earlier box back.
    protected override void ReadStart()
    {
        if (m_Tweener.speedBased)
        {
            base.ReadStart();
            return;
        }
        m_TypedStart = m_ReadStart = ReadVector3();
        WidenStartAndChange();
        m_StartValue = null;
        m_StartUnboxed = true;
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
            m_TypedChange = new Vector3(m_TypedEnd.x - m_TypedStart.x, m_TypedEnd.y - m_TypedStart.y,
                                        m_TypedEnd.z - m_TypedStart.z);
        }
        WidenStartAndChange();
    }

    protected override void ShiftByLoops(int loopCount)
    {
        m_TypedStart += m_TypedChange * loopCount;
        WidenStartAndChange();
    }

    protected override float DurationForSpeed(float speed) { return Math.Abs(m_TypedChange.magnitude / speed); }

    // Whether the tweener's straight advance may call AdvancePlacement instead of Advance: this class's own
    // write (not a subclass's) of a Vector3 member of the Transform that tweener moves.
    internal bool MovesPlacementOf(LerpworkTweener tweener)
    {
        return GetType() == typeof(Vector3Plugin) && m_Tweener == tweener && m_UsesFastTransformAccess &&
               IsVector3Member();
    }

    // Advance, then ApplyAt, in one call for a plug-in MovesPlacementOf its tweener: the tweener passes
    // its loop kind and completed loops. The same values reach the same member.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal void AdvancePlacement(float elapsed, LerpworkLoopKind loopKind, int completedLoops)
    {
        if (loopKind == LerpworkLoopKind.Incremental)
        {
            if (m_PrevCompletedLoops != completedLoops)
                FoldCompletedLoops();
        }
        else if (m_PrevCompletedLoops != 0)
        {
            ShiftByLoops(-m_PrevCompletedLoops);
            m_PrevCompletedLoops = 0;
        }
        float duration = m_Duration;
        if (duration < elapsed)
            elapsed = duration;
        if (duration <= 0f)
        {
            ApplyEnd();
            return;
        }
        // The default ease as LerpworkEases.Quad.Out gives it from 0 to 1, written out (its inlined call
        // stores every argument); the others through Ease's own choice.
        float eased;
        if (m_DirectEase == DirectEase.QuadOut)
        {
            float u = elapsed / duration;
            eased = (float)(-(double)u * (u - 2.0) + 0.0);
        }
        else
        {
            eased = Ease(elapsed, 0f, 1f);
        }
        double e = eased;
        Vector3 start = m_TypedStart, change = m_TypedChange;
        Vector3 value;
        value.x = (float)(start.x + change.x * e);
        value.y = (float)(start.y + change.y * e);
        value.z = (float)(start.z + change.z * e);
        if (m_Tweener.m_WholeUnits)
        {
            value.x = (int)value.x;
            value.y = (int)value.y;
            value.z = (int)value.z;
        }
        Transform target = m_TransformTarget;
        TransformMember member = m_TransformMember;
        if (member == TransformMember.LocalPosition)
            Transform.SetLocalPositionFrom(target, ref value);
        else if (member == TransformMember.Position)
            target.position = value;
        else
            target.localScale = value;
    }

    // The local position at placed seconds (at most the ease's duration) with the default ease, as
    // LerpworkEases.Quad.Out gives it from 0 to 1, written to target: for a sequence's plain placing of a
    // child that MovesPlacementOf its tweener's local position.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal void WriteQuadOutLocalPosition(Transform target, float placed, float easeDuration)
    {
        float u = placed / easeDuration;
        double e = (float)(-(double)u * (u - 2.0) + 0.0);
        Vector3 value;
        value.x = (float)(m_WideStartX + m_WideChangeX * e);
        value.y = (float)(m_WideStartY + m_WideChangeY * e);
        value.z = (float)(m_WideStartZ + m_WideChangeZ * e);
        Transform.SetLocalPositionFrom(target, ref value);
    }

    // The eased fraction at elapsed seconds, for the tweener's straight step of an ease it does not name.
    [MethodImpl(MethodImplOptions.NoInlining)]
    internal float PlacementEase(float elapsed) { return Ease(elapsed, 0f, 1f); }

    // The member at the eased fraction, as AdvancePlacement writes it without whole units.
    [MethodImpl(MethodImplOptions.NoInlining)]
    internal void WritePlacement(float eased)
    {
        double e = eased;
        Vector3 value;
        value.x = (float)(m_TypedStart.x + m_TypedChange.x * e);
        value.y = (float)(m_TypedStart.y + m_TypedChange.y * e);
        value.z = (float)(m_TypedStart.z + m_TypedChange.z * e);
        TransformMember member = m_TransformMember;
        if (member == TransformMember.LocalPosition)
            m_TransformTarget.localPosition = value;
        else if (member == TransformMember.Position)
            m_TransformTarget.position = value;
        else
            m_TransformTarget.localScale = value;
    }

    protected override void ApplyAt(float elapsed)
    {
        double e = EasedFraction(elapsed);
        // Filled field by field: the runtime zeroes and copies a struct made by its constructor.
        Vector3 value;
        value.x = (float)(m_TypedStart.x + m_TypedChange.x * e);
        value.y = (float)(m_TypedStart.y + m_TypedChange.y * e);
        value.z = (float)(m_TypedStart.z + m_TypedChange.z * e);
        // Bound: the tweener is set.
        if (m_Tweener.m_WholeUnits)
        {
            value.x = (int)value.x;
            value.y = (int)value.y;
            value.z = (int)value.z;
        }
        WriteVector3(value);
    }
}
