using System.Collections.Generic;
using System.Runtime.CompilerServices;

// The update pass over the registry, and the clean-up when the registry runs empty.
public partial class Lerpwork
{
    // Ended or killed during the current pass; swept by identity at its end. Reused by every pass.
    static readonly List<LerpworkTween> s_PendingRemovals = new List<LerpworkTween>();
    // Complete callbacks raised during the current pass, in completion order. The pass raises them from
    // the list it took and keeps that list, emptied, for the next one (null while its callbacks run).
    static List<LerpworkTween> s_DeferredCompletes = new List<LerpworkTween>();
    static List<LerpworkTween> s_SpareCompletes = new List<LerpworkTween>();
    // The plain step's loop count without the division: its products stay exact below this count, and a
    // millionth of a loop keeps the rounded quotient (to a 2^-24 share) and the boundary tolerance (1e-7)
    // clear of the next count.
    const int kCountedLoopLimit = 1 << 28;
    const double kInsideLoop = 1.0 - 1e-6;

    // Advances every registered tween of this kind by elapsed seconds times its own time scale. Tweens
    // registered during the pass wait for the next one. Nothing leaves the registry before every due
    // tween was advanced, and Complete callbacks raised meanwhile run after the removals.
    internal static void StepAll(LerpworkUpdateKind kind, float elapsed)
    {
        s_InUpdateLoop = true;
        // A callback that throws still leaves the manager out of the pass, with the ended tweens removed.
        try
        {
            TweenRegistry running = s_Running;
            int count = running != null ? running.Count : 0;
            int i = 0;
            // The entries of this kind, taken from the registry as it was when the list was made: while
            // nothing changes the registry or a kind, the walk below reads exactly these, so the others
            // are not touched. After a change the walk goes on by index from the next entry.
            int picked = 0;
            int[] indices = null;
            LerpworkTween[] entries = count > 0 ? running.EntriesOfKind(kind, out indices, out picked) : null;
            if (entries != null)
                i = StepEntriesOfKind(entries, indices, picked, elapsed, count);
            // A callback may shrink or drop the registry (a sequence adopting a tween, a destroyed host):
            // every read is checked against the registry as it is now.
            for (; i < count && running == s_Running && i < running.Count; ++i)
            {
                LerpworkTween tween = running.UncheckedAt(i);
                if (tween.m_UpdateKind == kind)
                    StepEntry(tween, elapsed);
            }
        }
        finally
        {
            s_InUpdateLoop = false;
            SweepPendingRemovals();
        }

        if (s_DeferredCompletes.Count > 0)
        {
            List<LerpworkTween> completed = s_DeferredCompletes;
            s_DeferredCompletes = s_SpareCompletes ?? new List<LerpworkTween>();
            s_SpareCompletes = null;
            try
            {
                for (int i = 0; i < completed.Count; ++i)
                    completed[i].RaiseComplete();
            }
            finally
            {
                completed.Clear();
                s_SpareCompletes = completed;
            }
        }
        PluginRecycler.ReleaseDropped();
    }

    // One due tween's advance by elapsed seconds times its time scale, and its kill and removal when it
    // has ended.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    static void StepEntry(LerpworkTween tween, float elapsed)
    {
        // One single-precision product is the double product rounded once.
        float step = elapsed * tween.m_TimeScale;
        LerpworkTweener straight = tween.m_AsTweener;
        bool ended;
        if ((object)straight == null)
        {
            ended = tween.Advance(step, false, false, false);
        }
        else
        {
            int stepped = (object)straight.m_StraightPlacement != null ? straight.StepPlacement(step) : 0;
            if (stepped != 0)
                ended = stepped == 2;
            else if (straight.CanAdvanceStraight())
                ended = straight.AdvanceStraight(step);
            else
                ended = straight.Advance(step, false, false, false);
        }
        if (ended && (tween.m_IsDestroyed || tween.m_AutoKill))
        {
            if (!tween.m_Kept || tween.m_IsDestroyed)
                tween.KillWith(false);
            QueueRemoval(tween);
        }
    }

    // Steps the entries of the pass's kind, as the registry held them when nothing had changed yet, in
    // order. Returns count when it stepped them all, else the registry index after the entry whose step
    // changed the registry or a kind, where the walk by index goes on.
    static int StepEntriesOfKind(LerpworkTween[] entries, int[] indices, int picked, float elapsed, int count)
    {
        int changes = TweenRegistry.Changes;
        for (int j = 0; j < picked; ++j)
        {
            LerpworkTween tween = entries[j];
            // The plainest and commonest step, written out here: a tweener moving its Transform's
            // position, local position or scale over restarting loops (the default ease on localPosition
            // written out in full, any other ease or member through the plug-in's own write), due for the
            // straight step (see LerpworkTweener.StepPlacement) and not at a step that raises anything
            // (an end, a return to the start). It reaches the same fields and member, with the same floats,
            // as the straight step; an entry it leaves goes to StepEntry untouched. (Written into the loop
            // rather than called: a call per entry slowed the pass over every other entry, and an inlined
            // call stores zero into all its locals each time.)
            LerpworkTweener tweener = tween.m_AsTweener;
            if ((object)tweener == null)
                goto Full;
            Vector3Plugin placement = tweener.m_StraightPlacement;
            if ((object)placement == null || tweener.m_CallbackSlots != null || tweener.m_Delay != 0f ||
                !(tweener.m_StartupDone & tweener.m_HasStarted & tweener.m_Enabled) ||
                (tweener.m_IsDestroyed | tweener.m_IsComplete | tweener.m_IsReversed | tweener.m_IsPaused |
                 tweener.m_WholeUnits | placement.m_EaseFlipped) ||
                tweener.m_LoopKind != LerpworkLoopKind.Restart || placement.m_PrevCompletedLoops != 0)
                goto Full;
            float duration = tweener.m_Duration, easeDuration = placement.m_Duration;
            if (!(duration > 0f) || !(easeDuration > 0f))
                goto Full;
            NorvoEngine.Transform target = placement.m_TransformTarget;
            if (!target)
                goto Full;
            // One single-precision product and sum are the double ones rounded once.
            float full = tweener.m_FullElapsed + elapsed * tweener.m_TimeScale;
            // Not at the start, and not past the end (where the straight step clamps and completes).
            if (!(full > 0f) || full > tweener.m_FullDuration)
                goto Full;
            // The loops completed and the whole loops in the quotient full / duration. Well inside the loop
            // the last step ended in (a millionth of a loop's length short of its end), both are that loop's
            // count, which the products below show without the division: the quotient, its rounding to
            // single precision and the boundary tolerance all stay below the next whole number there.
            int completed = tweener.m_CompletedLoops;
            double loopStart = (double)completed * duration;
            float position;
            if (completed >= 0 && completed < kCountedLoopLimit && (double)full >= loopStart &&
                (double)full < (loopStart + duration) * kInsideLoop)
            {
                // The time into that loop; in the first, the full time itself.
                position = (float)((double)full - loopStart);
            }
            else
            {
                double quotient = (double)full / duration;
                // Also keeps the ratio below the limit of its exact truncation.
                if (!(quotient < LerpworkTween.kExactRemainderLoops))
                    goto Full;
                float ratio = (float)quotient;
                completed = (int)ratio;
                if (completed == 0 && 1.0 - ratio < LerpworkTween.kLoopBoundaryTolerance)
                    completed = 1;
                position = full < duration ? full : (float)((double)full - (int)quotient * (double)duration);
            }
            int loops = tweener.m_Loops;
            if (loops >= 0 && completed >= loops)
                goto Full;

            tweener.m_SuppressCallbacks = false;
            tweener.m_FullElapsed = full;
            tweener.m_CompletedLoops = completed;
            tweener.m_IsLoopingBack = false;
            tweener.m_Elapsed = position;
            if (easeDuration < position)
                position = easeDuration;
            if (placement.m_DirectEase == DirectEase.QuadOut)
            {
                // LerpworkEases.Quad.Out from 0 to 1, written out.
                float u = position / easeDuration;
                double e = (float)(-(double)u * (u - 2.0) + 0.0);
                if (placement.m_TransformMember == TransformMember.LocalPosition)
                {
                    NorvoEngine.Vector3 value;
                    value.x = (float)(placement.m_WideStartX + placement.m_WideChangeX * e);
                    value.y = (float)(placement.m_WideStartY + placement.m_WideChangeY * e);
                    value.z = (float)(placement.m_WideStartZ + placement.m_WideChangeZ * e);
                    NorvoEngine.Transform.SetLocalPositionFrom(target, ref value);
                }
                else
                {
                    placement.WritePlacement((float)e);
                }
            }
            else
            {
                // Any other ease and member as the straight step writes them.
                placement.WritePlacement(placement.PlacementEase(position));
            }
            tweener.m_PrevFullElapsed = full;
            goto Stepped;
        Full:
            StepEntry(tween, elapsed);
        Stepped:
            // Dropping the registry counts as a change too. (The plain step's write sends its change
            // message only to the engine's own components today: should it ever reach a script that
            // changes the registry, the pass goes on as after any other entry that did.)
            if (TweenRegistry.Changes != changes)
                return indices[j] + 1;
        }
        return count;
    }

    internal static void DeferComplete(LerpworkTween tween) { s_DeferredCompletes.Add(tween); }

    static void QueueRemoval(LerpworkTween tween)
    {
        if (tween.m_RemovalPending)
            return;
        tween.m_RemovalPending = true;
        s_PendingRemovals.Add(tween);
    }

    // One compaction of the registry: whatever moved in it during the pass, only the queued tweens go.
    static void SweepPendingRemovals()
    {
        if (s_PendingRemovals.Count == 0)
            return;
        if (s_Running != null)
        {
            int kept = 0;
            for (int i = 0; i < s_Running.Count; ++i)
            {
                LerpworkTween tween = s_Running[i];
                if (!tween.m_RemovalPending)
                    s_Running[kept++] = tween;
            }
            s_Running.RemoveRange(kept, s_Running.Count - kept);
        }
        for (int i = 0; i < s_PendingRemovals.Count; ++i)
            s_PendingRemovals[i].m_RemovalPending = false;
        s_PendingRemovals.Clear();
    }

    // True when nothing is registered any more, after clearing.
    internal static bool ClearIfIdle()
    {
        if (s_Running == null || s_Running.Count == 0)
        {
            Clear();
            if (s_KeepHost)
                UpdateHostName();
            return true;
        }
        UpdateHostName();
        return false;
    }

    // Stops the real-time routine and drops the registry; the host goes too unless it is kept. The next
    // registration starts everything again.
    internal static void Clear()
    {
        if (s_HostComponent != null)
            s_HostComponent.StopAllCoroutines();
        if (s_Running != null && !s_InUpdateLoop)
        {
            s_Running.Clear();
            s_SpareRegistry = s_Running;
        }
        s_Running = null;
        // A pass under way stops at its next entry.
        TweenRegistry.NoteChange();
        if (s_KeepHost)
            return;
        if (s_HostObject != null)
            Destroy(s_HostObject);
        s_HostObject = null;
        s_HostComponent = null;
    }
}
