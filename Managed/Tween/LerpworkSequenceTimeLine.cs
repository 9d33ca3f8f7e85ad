using System.Collections.Generic;

// A sequence's time line: the advance that fires callback items and sets every child to its local
// time, and the jumps (go to, rewind, complete).
public partial class LerpworkSequence
{
    public override void Rewind() { RewindCore(false); }

    public override void Restart()
    {
        if (m_FullElapsed == 0f)
            PlayForward();
        else
            RewindCore(true);
    }

    // Each child runs once to its end silently and is rewound, so it reads its start values and settles
    // its end values before the sequence runs.
    internal override void Startup()
    {
        if (m_StartupDone)
            return;
        bool wasIgnoring = ignoreCallbacks;
        if (!wasIgnoring)
            ignoreCallbacks = true;
        for (int i = 0; m_Items != null && i < m_Items.Count; ++i)
        {
            LerpworkTween child = m_Items[i].m_Tween;
            if (child != null)
                child.Advance(child.m_Duration, true, true, false);
        }
        for (int i = m_Items != null ? m_Items.Count - 1 : -1; i >= 0; --i)
        {
            LerpworkTween child = m_Items[i].m_Tween;
            if (child != null)
                child.Rewind();
        }
        if (!wasIgnoring)
            ignoreCallbacks = false;
        m_StartupDone = true;
    }

    internal override bool Advance(float elapsed, bool force, bool startup, bool ignoreCallbacks)
    {
        if (m_IsDestroyed || m_Items == null)
            return true;
        if (!m_Enabled)
            return false;
        if (m_IsComplete && !m_IsReversed && !force)
            return true;
        if (m_FullElapsed == 0f && m_IsReversed && !force)
            return false;
        if (m_IsPaused && !force)
            return false;
        m_SuppressCallbacks = startup || ignoreCallbacks;

        StepElapsed(elapsed);
        // The start-up iteration runs once; the test spares the call on every later advance.
        if (!m_StartupDone)
            Startup();
        if (!m_HasStarted)
            OnStartHook();

        bool wasComplete = m_IsComplete;
        bool stepComplete = !m_IsReversed && !wasComplete && m_Elapsed >= m_Duration;
        SetLoopsAndElapsed();
        m_IsComplete = !m_IsReversed && m_Loops >= 0 && m_CompletedLoops >= m_Loops;
        bool completeNow = !wasComplete && m_IsComplete;

        // Only incremental loops, or a shift left over from them, move the children.
        bool shifted = (m_LoopKind == LerpworkLoopKind.Incremental ? m_PrevIncrementalLoops != m_CompletedLoops
                                                                  : m_PrevIncrementalLoops != 0) &&
                       ShiftIncrementalLoops();
        // A callback item may kill the sequence; the children below then see the dropped list.
        if (m_HasCallbacks && !m_IsPaused)
            FireCallbackItems();
        if (m_Items != null)
        {
            // Shifted children are placed again even where their local time has not moved (a step of
            // whole loops, or one from the middle of a loop to the same point in the next).
            if (m_Duration > 0f)
                PositionChildren(force || shifted);
            else
                CompleteChildren();
        }
        if (m_Duration <= 0f && !wasComplete)
            completeNow = true;

        RaiseAdvanceCallbacks(completeNow, stepComplete);
        m_SuppressCallbacks = false;
        m_PrevElapsed = m_Elapsed;
        m_PrevFullElapsed = m_FullElapsed;
        m_PrevCompletedLoops = m_CompletedLoops;
        return completeNow;
    }

    // Incremental loops shift every child by the loops completed since the last shift; another loop
    // kind undoes any shift left over. Returns whether the children moved.
    bool ShiftIncrementalLoops()
    {
        if (m_LoopKind == LerpworkLoopKind.Incremental)
        {
            if (m_PrevIncrementalLoops == m_CompletedLoops)
                return false;
            int loops = m_CompletedLoops;
            if (m_Loops != -1 && loops >= m_Loops)
                --loops;
            int shift = loops - m_PrevIncrementalLoops;
            if (shift != 0)
            {
                SetIncremental(shift);
                m_PrevIncrementalLoops = loops;
                return true;
            }
        }
        else if (m_PrevIncrementalLoops != 0)
        {
            SetIncremental(-m_PrevIncrementalLoops);
            m_PrevIncrementalLoops = 0;
            return true;
        }
        return false;
    }

    // The window between the previous and the current position, mirrored on looping-back loops. Items
    // beyond the position (passed before a loop boundary) fire first. The list is made only when
    // something fires.
    void FireCallbackItems()
    {
        bool loopChanged = m_CompletedLoops != m_PrevCompletedLoops;
        bool pingPong = m_LoopKind == LerpworkLoopKind.PingPong || m_LoopKind == LerpworkLoopKind.PingPongMirrored;
        bool backwards = pingPong && (m_IsLoopingBack != loopChanged);
        float current = m_IsLoopingBack ? m_Duration - m_Elapsed : m_Elapsed;
        float previous = m_IsLoopingBack ? m_Duration - m_PrevElapsed : m_PrevElapsed;
        List<LerpworkSequenceItem> firing = null;
        for (int i = 0; i < m_Items.Count; ++i)
        {
            LerpworkSequenceItem item = m_Items[i];
            if (item.m_Kind != LerpworkSequenceItemKind.Callback)
                continue;
            float t = item.m_StartTime;
            bool fires;
            if (m_IsLoopingBack)
                fires = (backwards && (t >= current || loopChanged) && previous >= t) ||
                        (t >= current && ((!m_IsComplete && loopChanged) || previous >= t));
            else
                fires = (!backwards && (current >= t || loopChanged) && t >= previous) ||
                        (current >= t && ((!m_IsComplete && loopChanged) || t >= previous));
            if (!fires)
                continue;
            if (firing == null)
                firing = new List<LerpworkSequenceItem>();
            if (t > current)
                firing.Insert(0, item);
            else
                firing.Add(item);
        }
        for (int i = 0; firing != null && i < firing.Count; ++i)
            firing[i].Fire(this);
    }

    // Children ahead of the position go back to their start silently, from the last; reached ones get
    // their local time with their callbacks, in time-line order. The walks read the items' array while
    // the list is as it was made from; after a callback changed the list they go on over the list itself.
    void PositionChildren(bool force)
    {
        float position = m_IsLoopingBack ? m_Duration - m_Elapsed : m_Elapsed;
        List<LerpworkSequenceItem> list = m_Items;
        LerpworkSequenceItem[] items = m_ItemArray;
        if (items == null)
            items = SnapshotItems(list);
        bool inOrder = m_ItemArrayInOrder;
        for (int i = items.Length - 1; i >= 0; --i)
        {
            bool snapshot = m_ItemArray == items;
            LerpworkSequenceItem item = snapshot ? items[i] : list[i];
            if (item.m_StartTime <= position)
            {
                // Every item before it starts no later.
                if (snapshot && inOrder)
                    break;
                continue;
            }
            LerpworkTween child = item.m_Tween;
            if (child == null)
                continue;
            if (child.m_Duration > 0f)
                JumpChild(child, position - item.m_StartTime, force, true);
            else
                child.Rewind();
        }
        for (int i = 0; m_ItemArray == items ? i < items.Length : i < list.Count; ++i)
        {
            bool snapshot = m_ItemArray == items;
            LerpworkSequenceItem item = snapshot ? items[i] : list[i];
            if (item.m_StartTime > position)
            {
                // Every item after it starts no earlier.
                if (snapshot && inOrder)
                    break;
                continue;
            }
            LerpworkTween child = item.m_Tween;
            if (child == null)
                continue;
            if (!(child.m_Duration > 0f))
            {
                child.Complete();
                continue;
            }
            float time = position - item.m_StartTime;
            LerpworkTweener tweener = child.m_AsTweener;
            Vector3Plugin placement = (object)tweener != null ? tweener.m_StraightPlacement : null;
            if ((object)placement == null)
            {
                child.GoTo(time, force, false);
                continue;
            }
            // The commonest child written out: the go-to of a child moving its Transform's local position
            // with the default ease, to a time well inside its first loop (see JumpPlacement, which takes
            // every other case from the start: nothing below is written before the last test).
            if (tweener.m_CallbackSlots != null || !(tweener.m_StartupDone & tweener.m_HasStarted & tweener.m_Enabled) ||
                (tweener.m_IsDestroyed | tweener.m_IsReversed | tweener.m_WholeUnits | placement.m_EaseFlipped) ||
                tweener.m_LoopKind != LerpworkLoopKind.Restart || placement.m_PrevCompletedLoops != 0 ||
                placement.m_DirectEase != DirectEase.QuadOut || placement.m_TransformMember != TransformMember.LocalPosition)
                goto Jump;
            float duration = tweener.m_Duration, easeDuration = placement.m_Duration;
            if (!(duration > 0f) || !(easeDuration > 0f))
                goto Jump;
            NorvoEngine.Transform target = placement.m_TransformTarget;
            if (!target)
                goto Jump;
            if (time > tweener.m_FullDuration)
                time = tweener.m_FullDuration;
            else if (time < 0f)
                time = 0f;
            if (!force && tweener.m_FullElapsed == time)
                continue;
            float full = time + 0f;
            // Well inside the first loop no loop is complete, and a tweener of no loops is complete at once.
            if (!(full >= 0f && (double)full < duration * LerpworkTweener.kInsideFirstLoop) || tweener.m_Loops == 0)
                goto Jump;
            tweener.m_Delay = 0f;
            tweener.m_DelayCount = tweener.m_RestartDelay;
            tweener.m_SuppressCallbacks = false;
            tweener.m_FullElapsed = full;
            float elapsedBefore = tweener.m_Elapsed + 0f;
            tweener.m_Elapsed = elapsedBefore;
            bool stepComplete = !tweener.m_IsComplete && elapsedBefore >= duration;
            tweener.m_CompletedLoops = 0;
            tweener.m_IsLoopingBack = false;
            tweener.m_Elapsed = full;
            tweener.m_IsComplete = false;
            placement.WriteQuadOutLocalPosition(target, easeDuration < full ? easeDuration : full, easeDuration);
            if (stepComplete || full == 0f)
                tweener.RaiseJumpCallbacks(false, stepComplete);
            tweener.m_SuppressCallbacks = false;
            tweener.m_PrevFullElapsed = full;
            continue;
        Jump:
            if (!tweener.JumpPlacement(time, force, false))
                child.GoTo(time, force, false);
        }
    }

    LerpworkSequenceItem[] SnapshotItems(List<LerpworkSequenceItem> list)
    {
        LerpworkSequenceItem[] items = list.ToArray();
        bool inOrder = true;
        for (int i = 1; i < items.Length && inOrder; ++i)
            inOrder = items[i - 1].m_StartTime <= items[i].m_StartTime;
        m_ItemArray = items;
        m_ItemArrayInOrder = inOrder;
        return items;
    }

    // A child's GoTo, the commonest (one placement member of a Transform) straight.
    static void JumpChild(LerpworkTween child, float time, bool force, bool ignoreCallbacks)
    {
        LerpworkTweener tweener = child.m_AsTweener;
        if ((object)tweener == null || (object)tweener.m_StraightPlacement == null ||
            !tweener.JumpPlacement(time, force, ignoreCallbacks))
            child.GoTo(time, force, ignoreCallbacks);
    }

    void CompleteChildren()
    {
        for (int i = m_Items.Count - 1; i >= 0; --i)
        {
            if (m_Items[i].m_Tween != null)
                m_Items[i].m_Tween.Complete();
        }
    }

    internal override bool GoToWith(float time, bool play, bool force, bool ignoreCallbacks)
    {
        if (!m_Enabled)
            return false;
        if (time > m_FullDuration)
            time = m_FullDuration;
        else if (time < 0f)
            time = 0f;
        if (force || m_FullElapsed != time)
        {
            m_FullElapsed = time;
            Advance(0f, true, false, ignoreCallbacks);
        }
        if (play && !m_IsComplete)
            Play();
        return m_IsComplete;
    }

    void RewindCore(bool restart)
    {
        if (!m_Enabled || m_Items == null)
            return;
        Startup();
        if (!m_HasStarted)
            OnStartHook();
        m_IsComplete = m_IsLoopingBack = false;
        m_CompletedLoops = 0;
        m_FullElapsed = m_Elapsed = 0f;
        for (int i = m_Items.Count - 1; m_Items != null && i >= 0; --i)
        {
            if (m_Items[i].m_Tween != null)
                m_Items[i].m_Tween.Rewind();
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

    internal override void CompleteWith(bool autoRemove)
    {
        if (!m_Enabled || m_Items == null || m_Loops < 0)
            return;
        m_FullElapsed = m_FullDuration;
        Advance(0f, true, false, false);
        if (m_AutoKill)
            KillWith(autoRemove);
    }
}
