using System.Collections.Generic;

// Questions about the registered tweens. Each list is new; an idle manager answers empty lists, false,
// 0 or null.
public partial class Lerpwork
{
    public static int Count { get { return s_Running != null ? s_Running.Count : 0; } }

    // The registry entry at index, 0 to Count - 1, without the copy GetAllTweens makes.
    internal static LerpworkTween RegisteredAt(int index) { return s_Running[index]; }

    public static List<LerpworkTween> GetAllTweens()
    {
        if (s_Running == null)
            return new List<LerpworkTween>(1);
        return s_Running.ToList();
    }

    public static List<LerpworkTween> GetPlayingTweens() { return TweensPaused(false); }
    public static List<LerpworkTween> GetPausedTweens() { return TweensPaused(true); }

    static List<LerpworkTween> TweensPaused(bool paused)
    {
        List<LerpworkTween> found = new List<LerpworkTween>();
        if (s_Running == null)
            return found;
        foreach (LerpworkTween tween in s_Running)
            if (tween.m_IsPaused == paused)
                found.Add(tween);
        return found;
    }

    // With includeNested, the matching tweens inside sequences too.
    public static List<LerpworkTween> GetTweensById(string id, bool includeNested)
    {
        List<LerpworkTween> found = new List<LerpworkTween>();
        if (s_Running == null)
            return found;
        foreach (LerpworkTween tween in s_Running)
        {
            if (includeNested)
                found.AddRange(tween.GetTweensById(id));
            else if (tween.m_Id == id)
                found.Add(tween);
        }
        return found;
    }

    public static List<LerpworkTween> GetTweensByIntId(int intId, bool includeNested)
    {
        List<LerpworkTween> found = new List<LerpworkTween>();
        if (s_Running == null)
            return found;
        foreach (LerpworkTween tween in s_Running)
        {
            if (includeNested)
                found.AddRange(tween.GetTweensByIntId(intId));
            else if (tween.m_IntId == intId)
                found.Add(tween);
        }
        return found;
    }

    // Reference equality on the target. With includeNested every entry that is not a single-target tween
    // is a sequence: the library registers no third kind.
    public static List<LerpworkTweener> GetTweenersByTarget(object target, bool includeNested)
    {
        List<LerpworkTweener> found = new List<LerpworkTweener>();
        if (s_Running == null)
            return found;
        foreach (LerpworkTween tween in s_Running)
        {
            LerpworkTweener tweener = tween as LerpworkTweener;
            if (tweener != null)
            {
                if (ReferenceEquals(tweener.target, target))
                    found.Add(tweener);
            }
            else if (includeNested)
            {
                LerpworkSequence sequence = tween as LerpworkSequence;
                if (sequence != null)
                    found.AddRange(sequence.GetTweenersByTarget(target));
            }
        }
        return found;
    }

    // Enabled and playing.
    public static bool IsTweening(object target)
    {
        if (s_Running != null)
            foreach (LerpworkTween tween in s_Running)
                if (tween.IsTweening(target))
                    return true;
        return false;
    }

    public static bool IsTweening(string id)
    {
        if (s_Running != null)
            foreach (LerpworkTween tween in s_Running)
                if (tween.IsTweeningId(id))
                    return true;
        return false;
    }

    public static bool IsTweening(int intId)
    {
        if (s_Running != null)
            foreach (LerpworkTween tween in s_Running)
                if (tween.IsTweeningIntId(intId))
                    return true;
        return false;
    }

    // Whatever the state.
    public static bool IsLinkedTo(object target)
    {
        if (s_Running != null)
            foreach (LerpworkTween tween in s_Running)
                if (tween.IsLinkedTo(target))
                    return true;
        return false;
    }

    // Null, not an empty array, when nothing is registered.
    public static TweenInfo[] GetTweenInfos()
    {
        if (Count <= 0)
            return null;
        TweenInfo[] infos = new TweenInfo[s_Running.Count];
        for (int i = 0; i < infos.Length; ++i)
            infos[i] = new TweenInfo(s_Running[i]);
        return infos;
    }

    public static void EnableOverwriter(bool logWarnings)
    {
        if (s_Overwriter == null)
            return;
        s_Overwriter.enabled = true;
        s_Overwriter.logWarnings = logWarnings;
    }

    public static void DisableOverwriter()
    {
        if (s_Overwriter != null)
            s_Overwriter.enabled = false;
    }

    internal static List<LerpworkPlugin> CollectPlugins()
    {
        if (s_Running == null)
            return null;
        List<LerpworkPlugin> plugins = new List<LerpworkPlugin>();
        foreach (LerpworkTween tween in s_Running)
            tween.CollectPlugins(plugins);
        return plugins;
    }
}
