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
            {
                int changes = TweenRegistry.Changes;
                i = count;
                for (int j = 0; j < picked; ++j)
                {
                    StepEntry(entries[j], elapsed);
                    // Dropping the registry counts as a change too.
                    if (TweenRegistry.Changes != changes)
                    {
                        i = indices[j] + 1;
                        break;
                    }
                }
            }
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
