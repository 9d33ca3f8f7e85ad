// The control calls that act on every registered tween matching a filter. Each returns the number of
// registry entries that matched. Tweens inside sequences are never matched.
public partial class Lerpwork
{
    enum Operation
    {
        Kill,
        Pause,
        Play,
        PlayForward,
        PlayBackwards,
        Rewind,
        Restart,
        Reverse,
        Complete,
    }

    public static int Pause() { return ForEachMatch(null, Operation.Pause, false, false); }
    public static int Pause(object target) { return ForEachMatch(target, Operation.Pause, false, false); }
    public static int Pause(string id) { return ForEachMatch(id, Operation.Pause, false, false); }
    public static int Pause(int intId) { return ForEachMatch(intId, Operation.Pause, false, false); }
    public static int Pause(LerpworkTweener tweener) { return ForEachMatch(tweener, Operation.Pause, false, false); }
    public static int Pause(LerpworkSequence sequence) { return ForEachMatch(sequence, Operation.Pause, false, false); }

    public static int Play() { return Play(false); }
    public static int Play(bool skipDelay) { return ForEachMatch(null, Operation.Play, false, skipDelay); }
    public static int Play(object target) { return Play(target, false); }
    public static int Play(object target, bool skipDelay) { return ForEachMatch(target, Operation.Play, false, skipDelay); }
    public static int Play(string id) { return Play(id, false); }
    public static int Play(string id, bool skipDelay) { return ForEachMatch(id, Operation.Play, false, skipDelay); }
    public static int Play(int intId) { return Play(intId, false); }
    public static int Play(int intId, bool skipDelay) { return ForEachMatch(intId, Operation.Play, false, skipDelay); }
    public static int Play(LerpworkTweener tweener) { return Play(tweener, false); }

    public static int Play(LerpworkTweener tweener, bool skipDelay)
    {
        return ForEachMatch(tweener, Operation.Play, false, skipDelay);
    }

    public static int Play(LerpworkSequence sequence) { return ForEachMatch(sequence, Operation.Play, false, false); }

    public static int PlayForward() { return PlayForward(false); }
    public static int PlayForward(bool skipDelay) { return ForEachMatch(null, Operation.PlayForward, false, skipDelay); }
    public static int PlayForward(object target) { return PlayForward(target, false); }

    public static int PlayForward(object target, bool skipDelay)
    {
        return ForEachMatch(target, Operation.PlayForward, false, skipDelay);
    }

    public static int PlayForward(string id) { return PlayForward(id, false); }
    public static int PlayForward(string id, bool skipDelay) { return ForEachMatch(id, Operation.PlayForward, false, skipDelay); }
    public static int PlayForward(int intId) { return PlayForward(intId, false); }

    public static int PlayForward(int intId, bool skipDelay)
    {
        return ForEachMatch(intId, Operation.PlayForward, false, skipDelay);
    }

    public static int PlayForward(LerpworkTweener tweener) { return PlayForward(tweener, false); }

    public static int PlayForward(LerpworkTweener tweener, bool skipDelay)
    {
        return ForEachMatch(tweener, Operation.PlayForward, false, skipDelay);
    }

    public static int PlayForward(LerpworkSequence sequence)
    {
        return ForEachMatch(sequence, Operation.PlayForward, false, false);
    }

    public static int PlayBackwards() { return ForEachMatch(null, Operation.PlayBackwards, false, false); }
    public static int PlayBackwards(object target) { return ForEachMatch(target, Operation.PlayBackwards, false, false); }
    public static int PlayBackwards(string id) { return ForEachMatch(id, Operation.PlayBackwards, false, false); }
    public static int PlayBackwards(int intId) { return ForEachMatch(intId, Operation.PlayBackwards, false, false); }

    public static int PlayBackwards(LerpworkTweener tweener)
    {
        return ForEachMatch(tweener, Operation.PlayBackwards, false, false);
    }

    public static int PlayBackwards(LerpworkSequence sequence)
    {
        return ForEachMatch(sequence, Operation.PlayBackwards, false, false);
    }

    public static int Rewind() { return Rewind(false); }
    public static int Rewind(bool skipDelay) { return ForEachMatch(null, Operation.Rewind, false, skipDelay); }
    public static int Rewind(object target) { return Rewind(target, false); }
    public static int Rewind(object target, bool skipDelay) { return ForEachMatch(target, Operation.Rewind, false, skipDelay); }
    public static int Rewind(string id) { return Rewind(id, false); }
    public static int Rewind(string id, bool skipDelay) { return ForEachMatch(id, Operation.Rewind, false, skipDelay); }
    public static int Rewind(int intId) { return Rewind(intId, false); }
    public static int Rewind(int intId, bool skipDelay) { return ForEachMatch(intId, Operation.Rewind, false, skipDelay); }
    public static int Rewind(LerpworkTweener tweener) { return Rewind(tweener, false); }

    public static int Rewind(LerpworkTweener tweener, bool skipDelay)
    {
        return ForEachMatch(tweener, Operation.Rewind, false, skipDelay);
    }

    public static int Rewind(LerpworkSequence sequence) { return ForEachMatch(sequence, Operation.Rewind, false, false); }

    public static int Restart() { return Restart(false); }
    public static int Restart(bool skipDelay) { return ForEachMatch(null, Operation.Restart, false, skipDelay); }
    public static int Restart(object target) { return Restart(target, false); }
    public static int Restart(object target, bool skipDelay) { return ForEachMatch(target, Operation.Restart, false, skipDelay); }
    public static int Restart(string id) { return Restart(id, false); }
    public static int Restart(string id, bool skipDelay) { return ForEachMatch(id, Operation.Restart, false, skipDelay); }
    public static int Restart(int intId) { return Restart(intId, false); }
    public static int Restart(int intId, bool skipDelay) { return ForEachMatch(intId, Operation.Restart, false, skipDelay); }
    public static int Restart(LerpworkTweener tweener) { return Restart(tweener, false); }

    public static int Restart(LerpworkTweener tweener, bool skipDelay)
    {
        return ForEachMatch(tweener, Operation.Restart, false, skipDelay);
    }

    public static int Restart(LerpworkSequence sequence) { return ForEachMatch(sequence, Operation.Restart, false, false); }

    // Flips the direction of every match, and plays it when the flag is set.
    public static int Reverse(bool play) { return ForEachMatch(null, Operation.Reverse, false, play); }
    public static int Reverse(object target, bool play) { return ForEachMatch(target, Operation.Reverse, false, play); }
    public static int Reverse(string id, bool play) { return ForEachMatch(id, Operation.Reverse, false, play); }
    public static int Reverse(int intId, bool play) { return ForEachMatch(intId, Operation.Reverse, false, play); }
    public static int Reverse(LerpworkTweener tweener, bool play) { return ForEachMatch(tweener, Operation.Reverse, false, play); }

    public static int Reverse(LerpworkSequence sequence, bool play)
    {
        return ForEachMatch(sequence, Operation.Reverse, false, play);
    }

    // Jumps to the end without unregistering: an auto-killed match stays registered, dead, until the next
    // pass of its kind removes it.
    public static int Complete() { return ForEachMatch(null, Operation.Complete, true, false); }
    public static int Complete(object target) { return ForEachMatch(target, Operation.Complete, true, false); }
    public static int Complete(string id) { return ForEachMatch(id, Operation.Complete, true, false); }
    public static int Complete(int intId) { return ForEachMatch(intId, Operation.Complete, true, false); }
    public static int Complete(LerpworkTweener tweener) { return ForEachMatch(tweener, Operation.Complete, true, false); }
    public static int Complete(LerpworkSequence sequence) { return ForEachMatch(sequence, Operation.Complete, true, false); }

    // During a pass the entries leave the registry at its end.
    public static int Kill() { return ForEachMatch(null, Operation.Kill, true, false); }
    // With no registry there is nothing to match or clear: callers kill a target's tweens on hot paths
    // whether it has any or not, and the walk is a call the runtime does not inline.
    [System.Runtime.CompilerServices.MethodImpl(System.Runtime.CompilerServices.MethodImplOptions.AggressiveInlining)]
    public static int Kill(object target)
    {
        return s_Running == null ? 0 : ForEachMatch(target, Operation.Kill, true, false);
    }

    public static int Kill(string id) { return ForEachMatch(id, Operation.Kill, true, false); }
    public static int Kill(int intId) { return ForEachMatch(intId, Operation.Kill, true, false); }
    public static int Kill(LerpworkTweener tweener) { return ForEachMatch(tweener, Operation.Kill, true, false); }
    public static int Kill(LerpworkSequence sequence) { return ForEachMatch(sequence, Operation.Kill, true, false); }

    // The route by which a tween's own kill leaves the registry.
    internal static int Kill(LerpworkTween tween) { return ForEachMatch(tween, Operation.Kill, true, false); }

    // Walks the registry from its end, so an operation that removes its own entry disturbs nothing. The
    // filter: null matches every entry, a boxed int the integer id, a string the string id, a tween
    // itself, any other object the single-target tweens of that target.
    static int ForEachMatch(object filter, Operation operation, bool cleanUp, bool flag)
    {
        if (s_Running == null)
            return 0;
        int matched = 0;
        for (int i = s_Running.Count - 1; i >= 0; --i)
        {
            // An operation's callback may have shrunk the registry below the walk.
            if (s_Running == null)
                break;
            if (i >= s_Running.Count)
                continue;
            if (!Matches(s_Running[i], filter))
                continue;
            Apply(operation, i, flag);
            ++matched;
        }
        if (cleanUp)
            ClearIfIdle();
        return matched;
    }

    static bool Matches(LerpworkTween tween, object filter)
    {
        if (filter == null)
            return true;
        if (filter is int)
            return tween.m_IntId == (int)filter;
        string id = filter as string;
        if (id != null)
            return tween.m_Id == id;
        if (filter is LerpworkTween)
            return ReferenceEquals(tween, filter);
        LerpworkTweener tweener = tween as LerpworkTweener;
        return tweener != null && ReferenceEquals(tweener.target, filter);
    }

    static void Apply(Operation operation, int index, bool flag)
    {
        LerpworkTween tween = s_Running[index];
        LerpworkTweener tweener = tween as LerpworkTweener;
        switch (operation)
        {
        case Operation.Kill:
            KillAt(index);
            break;
        case Operation.Pause:
            tween.Pause();
            break;
        case Operation.Play:
            if (tweener != null)
                tweener.Play(flag);
            else
                tween.Play();
            break;
        case Operation.PlayForward:
            if (tweener != null)
                tweener.PlayForward(flag);
            else
                tween.PlayForward();
            break;
        case Operation.PlayBackwards:
            tween.PlayBackwards();
            break;
        case Operation.Rewind:
            if (tweener != null)
                tweener.Rewind(flag);
            else
                tween.Rewind();
            break;
        case Operation.Restart:
            if (tweener != null)
                tweener.Restart(flag);
            else
                tween.Restart();
            break;
        case Operation.Reverse:
            tween.Reverse(flag);
            break;
        case Operation.Complete:
            tween.CompleteWith(false);
            break;
        }
    }

    static void KillAt(int index)
    {
        LerpworkTween tween = s_Running[index];
        tween.KillWith(false);
        if (s_InUpdateLoop)
            QueueRemoval(tween);
        else if (s_Running != null && index < s_Running.Count && ReferenceEquals(s_Running[index], tween))
            s_Running.RemoveAt(index);
    }
}
