using System.Collections.Generic;
using System.Runtime.CompilerServices;

// A tweener's time line: the per-update advance with its delay phase, and the jumps (go to, rewind,
// complete) that re-apply the plug-ins.
public partial class LerpworkTweener
{
    internal const double kInsideFirstLoop = 1.0 - 1e-6;

    // The manager's pass calls this form once per tweener and update: the body is inlined into it.
    internal override bool Advance(float elapsed, bool force, bool startup, bool ignoreCallbacks)
    {
        return AdvanceCore(elapsed, force, startup, ignoreCallbacks, false);
    }

    internal bool Advance(float elapsed, bool force, bool startup, bool ignoreCallbacks, bool ignoreDelay)
    {
        return AdvanceCore(elapsed, force, startup, ignoreCallbacks, ignoreDelay);
    }

    // Returns true when the tweener has ended (completed now, or destroyed).
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    bool AdvanceCore(float elapsed, bool force, bool startup, bool ignoreCallbacks, bool ignoreDelay)
    {
        if (m_IsDestroyed)
            return true;
        // A destroyed engine object compares equal to null through its own operator.
        if (TargetIsGone())
        {
            KillWith(false);
            return true;
        }
        if (!m_Enabled)
            return false;
        // One test for a tween that plays forwards and is not complete: the usual advance.
        if (!force && (m_IsComplete || m_IsReversed || m_IsPaused))
        {
            if (m_IsComplete && !m_IsReversed)
                return true;
            if (m_FullElapsed == 0f && m_IsReversed)
                return false;
            if (m_IsPaused)
                return false;
        }
        m_SuppressCallbacks = startup || ignoreCallbacks;

        if (ignoreDelay || m_Delay == 0f)
        {
            // The start-up is done once; the test here spares the calls on every later update.
            if (!m_StartupDone)
                Startup();
            if (!m_HasStarted)
                OnStartHook();
            StepElapsed(elapsed);
        }
        else
        {
            // The delay runs in the manager's unscaled step time.
            if (m_TimeScale != 0f)
                m_DelayCount = (float)(m_DelayCount + (double)elapsed / m_TimeScale);
            if (m_DelayCount < m_Delay)
            {
                m_SuppressCallbacks = false;
                return false;
            }
            // The time that overshot the delay is carried into the tween.
            if (m_IsReversed)
            {
                m_FullElapsed = m_Elapsed = 0f;
            }
            else
            {
                m_FullElapsed = m_Elapsed = (float)((double)m_DelayCount - m_Delay);
                if (m_FullElapsed > m_FullDuration)
                    m_FullElapsed = m_FullDuration;
            }
            m_DelayCount = m_Delay;
            m_Delay = 0f;
            Startup();
            if (!m_HasStarted)
                OnStartHook();
        }

        bool wasComplete = m_IsComplete;
        bool stepComplete = !m_IsReversed && !wasComplete && m_Elapsed >= m_Duration;
        SetLoopsAndElapsed();
        m_IsComplete = !m_IsReversed && m_Loops >= 0 && m_CompletedLoops >= m_Loops;
        bool completeNow = !wasComplete && m_IsComplete;
        float position = m_Elapsed;
        if (m_IsLoopingBack)
            position = (float)((double)m_Duration - position);
        // One plug-in and no callback (a sequence's child, a jump): the straight advance's plug-in step.
        LerpworkPlugin sole = m_SolePlugin;
        if (sole != null && m_CallbackSlots == null && AdvanceSole(sole, position) && !wasComplete)
            completeNow = true;
        // A callback may kill the tweener and drop the list.
        List<LerpworkPlugin> plugins = sole != null && m_CallbackSlots == null ? null : m_Plugins;
        for (int i = 0; plugins != null && i < plugins.Count; ++i)
        {
            LerpworkPlugin plugin = plugins[i];
            if ((!m_IsLoopingBack && plugin.EaseFlipped) ||
                (m_IsLoopingBack && m_LoopKind == LerpworkLoopKind.PingPongMirrored && !plugin.EaseFlipped))
                plugin.FlipEase();
            if (m_Duration > 0f)
            {
                plugin.Advance(position);
                // Tested before the inlined raise: the runtime copies its arguments even when it does nothing.
                if (m_CallbackSlots != null)
                    RaisePluginUpdated(plugin);
            }
            else
            {
                RaisePluginUpdated(plugin);
                plugin.ApplyEnd();
                if (!wasComplete)
                    completeNow = true;
            }
        }

        // Without a callback set, a step that neither ends a loop nor reaches the start has nothing to raise.
        if (completeNow || stepComplete || m_FullElapsed == 0f || m_CallbackSlots != null)
            RaiseAdvanceCallbacks(completeNow, stepComplete);
        m_SuppressCallbacks = false;
        m_PrevFullElapsed = m_FullElapsed;
        return completeNow;
    }

    // Whether the update pass may take the straight advance: a tweener playing forwards past its delay and
    // its start, with a live target, one plug-in, a duration and no callback set. Every test the full
    // advance makes on the way is then decided, and the straight one gives the same result.
    internal bool CanAdvanceStraight()
    {
        LerpworkPlugin plugin = m_SolePlugin;
        if (plugin == null || m_CallbackSlots != null || m_Delay != 0f || !m_StartupDone || !m_HasStarted)
            return false;
        if (!m_Enabled || m_IsDestroyed || m_IsComplete || m_IsReversed || m_IsPaused || !(m_Duration > 0f))
            return false;
        // The placement plug-ins hold the target as a Transform: its liveness is a read of its pointer.
        NorvoEngine.Transform placed = plugin.m_TransformTarget;
        if ((object)placed != null)
            return placed;
        return !TargetIsGone();
    }

    // The full advance under the tests CanAdvanceStraight made, without the branches they decide, each
    // field read once. Returns true when the tweener completed now.
    internal bool AdvanceStraight(float elapsed)
    {
        m_SuppressCallbacks = false;
        float duration = m_Duration;
        // The position in the loop is taken from the full time below; the full advance steps it first
        // only to tell a loop's end, which raises nothing without a callback.
        float full = (float)((double)m_FullElapsed + elapsed);
        if (full > m_FullDuration)
            full = m_FullDuration;
        else if (full < 0f)
            full = 0f;
        m_FullElapsed = full;

        // SetLoopsAndElapsed for a positive duration.
        double quotient = (double)full / duration;
        float ratio = (float)quotient;
        int completed;
        if (ratio >= 0f && ratio < kTruncationLimit)
        {
            int whole = (int)ratio;
            completed = whole == 0 && 1.0 - ratio < kLoopBoundaryTolerance ? 1 : whole;
        }
        else
        {
            completed = CompletedLoopsByCeiling(ratio);
        }
        m_CompletedLoops = completed;
        LerpworkLoopKind loopKind = m_LoopKind;
        bool loopingBack = false;
        if (loopKind == LerpworkLoopKind.Restart || loopKind == LerpworkLoopKind.Incremental)
        {
            m_IsLoopingBack = false;
        }
        else
        {
            SetPingPongLoopingBack();
            loopingBack = m_IsLoopingBack;
        }
        int loops = m_Loops;
        bool completeNow = loops >= 0 && completed >= loops;
        float position;
        if (completeNow)
            position = duration;
        else if (full < duration)
            position = full;
        else if (full >= 0f && quotient < kExactRemainderLoops)
            position = (float)((double)full - (int)quotient * (double)duration);
        else
            position = (float)((double)full % duration);
        m_Elapsed = position;
        m_IsComplete = completeNow;
        if (loopingBack)
            position = (float)((double)duration - position);

        AdvanceSole(m_SolePlugin, position);
        // The end, and a return to the start, still pause the tweener (and restore what it managed).
        if (completeNow || m_FullElapsed == 0f)
            RaiseAdvanceCallbacks(completeNow, false);
        m_PrevFullElapsed = m_FullElapsed;
        return completeNow;
    }

    // The straight advance of the commonest tweener in one body: one Vector3 placement member of its
    // Transform, restarting loops, the plug-in neither mirrored nor shifted, whole values not asked for.
    // Returns 0 when the tweener is not such a one or not due for the straight advance (nothing
    // changed: the caller takes the other advances), else 1, or 2 when it completed now. The same
    // values reach the same fields and member as through AdvanceStraight.
    internal int StepPlacement(float elapsed)
    {
        Vector3Plugin placement = m_StraightPlacement;
        // The flags in one test (each a load, without a branch of its own).
        if ((object)placement == null || m_CallbackSlots != null || m_Delay != 0f ||
            !(m_StartupDone & m_HasStarted & m_Enabled) ||
            (m_IsDestroyed | m_IsComplete | m_IsReversed | m_IsPaused | m_WholeUnits) ||
            m_LoopKind != LerpworkLoopKind.Restart)
            return 0;
        float duration = m_Duration;
        float easeDuration = placement.m_Duration;
        if (!(duration > 0f) || !(easeDuration > 0f) || placement.m_EaseFlipped || placement.m_PrevCompletedLoops != 0)
            return 0;
        NorvoEngine.Transform target = placement.m_TransformTarget;
        if (!target)
            return 0;
        m_SuppressCallbacks = false;

        // One single-precision sum is the double sum rounded once.
        float full = m_FullElapsed + elapsed;
        if (full > m_FullDuration)
            full = m_FullDuration;
        else if (full < 0f)
            full = 0f;
        m_FullElapsed = full;
        bool completeNow = PlaceStraight(placement, target, full, duration, easeDuration);
        if (completeNow || full == 0f)
            RaiseStraightCallbacks(completeNow);
        m_PrevFullElapsed = full;
        return completeNow ? 2 : 1;
    }

    // The loops, the position and the member at full seconds for the straight step and jump (their
    // tests passed): SetLoopsAndElapsed for restarting loops, then the plug-in's write. Returns whether
    // the tweener is complete there.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    bool PlaceStraight(Vector3Plugin placement, NorvoEngine.Transform target, float full, float duration,
                       float easeDuration)
    {
        double quotient = 0.0;
        int completed;
        // Well inside the first loop (a millionth of its length short of its end) the quotient, its
        // rounding to single precision and the boundary tolerance all stay below 1: no loop is complete,
        // as the division below would find, and the position is the full time.
        if (full >= 0f && (double)full < duration * kInsideFirstLoop)
        {
            completed = 0;
        }
        else
        {
            quotient = (double)full / duration;
            float ratio = (float)quotient;
            if (ratio >= 0f && ratio < kTruncationLimit)
            {
                int whole = (int)ratio;
                completed = whole == 0 && 1.0 - ratio < kLoopBoundaryTolerance ? 1 : whole;
            }
            else
            {
                completed = CompletedLoopsByCeiling(ratio);
            }
        }
        m_CompletedLoops = completed;
        m_IsLoopingBack = false;
        int loops = m_Loops;
        bool complete = loops >= 0 && completed >= loops;
        float position;
        if (complete)
            position = duration;
        else if (full < duration)
            position = full;
        else if (full >= 0f && quotient < kExactRemainderLoops)
            position = (float)((double)full - (int)quotient * (double)duration);
        else
            position = (float)((double)full % duration);
        m_Elapsed = position;
        m_IsComplete = complete;

        if (easeDuration < position)
            position = easeDuration;
        if (placement.m_DirectEase == DirectEase.QuadOut)
        {
            // The default ease as LerpworkEases.Quad.Out gives it from 0 to 1, written out: its inlined
            // call stores every argument.
            float u = position / easeDuration;
            double e = (float)(-(double)u * (u - 2.0) + 0.0);
            NorvoEngine.Vector3 value;
            value.x = (float)(placement.m_WideStartX + placement.m_WideChangeX * e);
            value.y = (float)(placement.m_WideStartY + placement.m_WideChangeY * e);
            value.z = (float)(placement.m_WideStartZ + placement.m_WideChangeZ * e);
            if (placement.m_TransformMember == TransformMember.LocalPosition)
                NorvoEngine.Transform.SetLocalPositionFrom(target, ref value);
            else
                placement.WritePlacement((float)e);
        }
        else
        {
            placement.WritePlacement(placement.PlacementEase(position));
        }
        return complete;
    }

    // GoTo(time, force, ignoreCallbacks) of a tweener the straight step would take but for its state in a
    // sequence (complete or not), as the sequence positions its children: the same jump and full advance
    // without the branches the tests decide. Returns false when it was not taken (nothing changed).
    internal bool JumpPlacement(float time, bool force, bool ignoreCallbacks)
    {
        Vector3Plugin placement = m_StraightPlacement;
        if ((object)placement == null || m_CallbackSlots != null || !(m_StartupDone & m_HasStarted & m_Enabled) ||
            (m_IsDestroyed | m_IsReversed | m_WholeUnits) || m_LoopKind != LerpworkLoopKind.Restart)
            return false;
        float duration = m_Duration;
        float easeDuration = placement.m_Duration;
        if (!(duration > 0f) || !(easeDuration > 0f) || placement.m_EaseFlipped || placement.m_PrevCompletedLoops != 0)
            return false;
        NorvoEngine.Transform target = placement.m_TransformTarget;
        if (!target)
            return false;

        // GoToWith.
        if (time > m_FullDuration)
            time = m_FullDuration;
        else if (time < 0f)
            time = 0f;
        if (!force && m_FullElapsed == time)
            return true;
        m_Delay = 0f;
        m_DelayCount = m_RestartDelay;
        // The forced advance by nothing, its delay passed and its start-up done (time is already inside
        // the full duration, so the advance's clamp changes nothing).
        m_SuppressCallbacks = ignoreCallbacks;
        float full = time + 0f;
        m_FullElapsed = full;
        m_Elapsed += 0f;
        bool wasComplete = m_IsComplete;
        bool stepComplete = !wasComplete && m_Elapsed >= duration;
        bool complete = PlaceStraight(placement, target, full, duration, easeDuration);
        bool completeNow = !wasComplete && complete;
        if (completeNow || stepComplete || full == 0f)
            RaiseJumpCallbacks(completeNow, stepComplete);
        m_SuppressCallbacks = false;
        m_PrevFullElapsed = full;
        return true;
    }

    [MethodImpl(MethodImplOptions.NoInlining)]
    internal void RaiseJumpCallbacks(bool completeNow, bool stepComplete) { RaiseAdvanceCallbacks(completeNow, stepComplete); }

    // The end, and a return to the start, still pause the tweener (and restore what it managed).
    [MethodImpl(MethodImplOptions.NoInlining)]
    void RaiseStraightCallbacks(bool completeNow) { RaiseAdvanceCallbacks(completeNow, false); }

    // The full advance's step of each plug-in for a tweener with one and no callback set: the ease
    // mirrored as the loop asks, then the position applied. Returns true when it applied the end instead,
    // as a tweener without a positive duration does.
    bool AdvanceSole(LerpworkPlugin plugin, float position)
    {
        bool loopingBack = m_IsLoopingBack;
        LerpworkLoopKind loopKind = m_LoopKind;
        if (loopingBack ? loopKind == LerpworkLoopKind.PingPongMirrored && !plugin.m_EaseFlipped : plugin.m_EaseFlipped)
            plugin.FlipEase();
        if (!(m_Duration > 0f))
        {
            plugin.ApplyEnd();
            return true;
        }
        Vector3Plugin placement = m_StraightPlacement;
        if ((object)placement != null)
            placement.AdvancePlacement(position, loopKind, m_CompletedLoops);
        else
            plugin.Advance(position);
        return false;
    }

    // Whether the target is null or compares equal to null. A Transform (the placement tweens' target)
    // is asked through the engine's own liveness test, which is all its Equals(null) does, without the
    // virtual call: neither Transform nor RectTransform overrides Equals, and only the engine makes them.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    bool TargetIsGone()
    {
        object target = m_Target;
        NorvoEngine.Transform placed = target as NorvoEngine.Transform;
        if ((object)placed != null)
            return !placed;
        return target == null || target.Equals(null);
    }

    internal override bool GoToWith(float time, bool play, bool force, bool ignoreCallbacks)
    {
        if (!m_Enabled)
            return false;
        if (time > m_FullDuration)
            time = m_FullDuration;
        else if (time < 0f)
            time = 0f;
        if (!force && m_FullElapsed == time)
        {
            if (!m_IsComplete && play)
                Play();
            return m_IsComplete;
        }
        m_FullElapsed = time;
        // The delay counts as passed.
        m_Delay = 0f;
        m_DelayCount = m_RestartDelay;
        Advance(0f, true, false, ignoreCallbacks, false);
        if (!m_IsComplete && play)
            Play();
        return m_IsComplete;
    }

    void RewindCore(bool restart, bool skipDelay)
    {
        if (!m_Enabled)
            return;
        Startup();
        if (!m_HasStarted)
            OnStartHook();
        m_IsComplete = false;
        m_IsLoopingBack = false;
        m_Delay = skipDelay ? 0f : m_RestartDelay;
        m_DelayCount = skipDelay ? m_RestartDelay : 0f;
        m_CompletedLoops = 0;
        m_FullElapsed = m_Elapsed = 0f;
        List<LerpworkPlugin> plugins = m_Plugins;
        for (int i = 0; plugins != null && i < plugins.Count; ++i)
        {
            if (plugins[i].EaseFlipped)
                plugins[i].FlipEase();
            plugins[i].ApplyStart();
        }
        if (m_FullElapsed != m_PrevFullElapsed)
        {
            RaiseUpdate();
            RaiseRewound();
        }
        m_PrevFullElapsed = m_FullElapsed;
        if (restart)
            Play();
        else
            Pause();
    }

    // Endless tweeners are left alone; one still in its delay does not move, and with auto-kill it is
    // killed where it stands.
    internal override void CompleteWith(bool autoRemove)
    {
        if (!m_Enabled || m_Loops < 0)
            return;
        m_FullElapsed = float.IsPositiveInfinity(m_FullDuration) ? m_Duration : m_FullDuration;
        Advance(0f, true, false, false);
        if (m_AutoKill)
            KillWith(autoRemove);
    }
}
