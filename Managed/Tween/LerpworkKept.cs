// Kept tweeners: a tween its owner plays again and again (a bob on every activation, a fade after every
// hit, a camera move with every action) reuses one tweener instead of making one per play. Between plays
// a kept tweener is where a killed one would be, off the registry, so the registry, its order and the
// host's life are those of a new tweener made for every play; it is only not killed. Main thread only.
public partial class Lerpwork
{
    // The kept tweener played again as a new To tween of the target with these parameters, registered at
    // the registry's end; or a new kept tweener when there is none to reuse: none given, one killed, one
    // of another target, or one still registered (playing, or paused by a query), which is left to end
    // as an ordinary tweener, as it would beside a new one. Null when the parameters tween nothing.
    public static LerpworkTweener ToKept(LerpworkTweener kept, object target, float duration, LerpworkParams parameters)
    {
        if (kept != null && !kept.m_IsDestroyed)
        {
            if (ReferenceEquals(kept.m_Target, target) && !IsRegistered(kept))
            {
                if (!s_Initialized)
                    Init();
                kept.ResetWith(0, duration, parameters);
                if (kept.m_IsEmpty)
                {
                    kept.KillWith(false);
                    return null;
                }
                kept.m_Kept = true;
                Register(kept);
                return kept;
            }
            LetGo(kept);
        }
        LerpworkTweener tweener = To(target, duration, parameters);
        if (tweener != null)
            tweener.m_Kept = true;
        return tweener;
    }

    // As ToKept for a From tween: the target shows the parameters' values at once and tweens back to where
    // it stood, as Lerpwork.From's tweener does.
    public static LerpworkTweener FromKept(LerpworkTweener kept, object target, float duration, LerpworkParams parameters)
    {
        LerpworkTweener tweener = ToKept(kept, target, duration, OrEmpty(parameters).AsFrom());
        if (tweener != null && !tweener.isPaused)
            tweener.Advance(0f, true, true, false, true);
        return tweener;
    }

    // Stops a kept tweener where it stands and takes it off the registry, as its kill would, for its next
    // ToKept; one off the registry already or killed stays as it is. Any other tweener is killed.
    public static void StopKept(LerpworkTweener kept)
    {
        if (kept == null || kept.m_IsDestroyed)
            return;
        if (!kept.m_Kept)
        {
            kept.Kill();
            return;
        }
        int index = IndexOf(kept);
        if (index < 0 || kept.m_RemovalPending)
            return;
        if (s_InUpdateLoop)
            QueueRemoval(kept);
        else
            s_Running.RemoveAt(index);
        ClearIfIdle();
    }

    // The owner lets go of its kept tweener: one still registered ends as an ordinary tweener would,
    // one off the registry is killed.
    public static void DropKept(LerpworkTweener kept)
    {
        if (kept != null && !kept.m_IsDestroyed)
            LetGo(kept);
    }

    static void LetGo(LerpworkTweener kept)
    {
        kept.m_Kept = false;
        if (!IsRegistered(kept))
            kept.KillWith(false);
    }

    // Registered and not leaving at the end of the current pass.
    static bool IsRegistered(LerpworkTween tween) { return !tween.m_RemovalPending && IndexOf(tween) >= 0; }

    static int IndexOf(LerpworkTween tween)
    {
        if (s_Running == null)
            return -1;
        for (int i = s_Running.Count - 1; i >= 0; --i)
        {
            if (ReferenceEquals(s_Running[i], tween))
                return i;
        }
        return -1;
    }
}
