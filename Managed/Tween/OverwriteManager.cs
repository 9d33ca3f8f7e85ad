using System.Collections.Generic;

// Hands a target's members over from older tweeners to a newer one: when a tweener starts, every older
// running tweener of the same target loses its plug-ins on the members the new one drives, and one left
// with no plug-in is killed. Two single-axis plug-ins on different axes of a member do not conflict, and
// tweeners of one sequence never overwrite each other. The manager creates it (Lerpwork.Init with its
// third flag) and switches it on and off. Main thread only.
public class OverwriteManager
{
    const string kOverwriteWarning = "{0} is overwriting {1} for {2}.{3}";

    // Every tweener that started and was not removed, in start order.
    internal List<LerpworkTweener> runningTweens = new List<LerpworkTweener>();
    internal bool enabled;
    internal bool logWarnings;

    // Called as the tweener starts, before its start callback. Overwriting may kill older tweeners and
    // run their callbacks.
    internal void AddTween(LerpworkTweener tweener)
    {
        if (enabled)
            Overwrite(tweener);
        runningTweens.Add(tweener);
    }

    internal void RemoveTween(LerpworkTweener tweener) { runningTweens.Remove(tweener); }

    void Overwrite(LerpworkTweener newer)
    {
        List<LerpworkPlugin> newPlugins = newer.m_Plugins;
        if (newPlugins == null)
            return;
        // A callback may remove entries below the index; the bound keeps the walk inside the list.
        for (int i = runningTweens.Count - 1; i >= 0; --i)
        {
            if (i >= runningTweens.Count)
                continue;
            LerpworkTweener older = runningTweens[i];
            if (!ReferenceEquals(older.target, newer.target))
                continue;
            OverwriteIn(older, newPlugins, newer);
        }
    }

    void OverwriteIn(LerpworkTweener older, List<LerpworkPlugin> newPlugins, LerpworkTweener newer)
    {
        for (int p = 0; p < newPlugins.Count; ++p)
        {
            LerpworkPlugin newPlugin = newPlugins[p];
            for (int q = older.m_Plugins != null ? older.m_Plugins.Count - 1 : -1; q >= 0; --q)
            {
                List<LerpworkPlugin> oldPlugins = older.m_Plugins;
                if (oldPlugins == null || q >= oldPlugins.Count)
                    break;
                LerpworkPlugin oldPlugin = oldPlugins[q];
                if (!string.Equals(oldPlugin.PropertyName, newPlugin.PropertyName, System.StringComparison.Ordinal))
                    continue;
                if (oldPlugin.PartId() != -1 && newPlugin.PartId() != -1 && oldPlugin.PartId() != newPlugin.PartId())
                    continue;
                if (older.m_Parent != null && ReferenceEquals(older.m_Parent, newer.m_Parent))
                    return;
                if (older.m_IsPaused || (older.m_Parent != null && older.m_IsComplete))
                    continue;
                oldPlugins.RemoveAt(q);
                older.PluginsChanged();
                if (Lerpwork.IsEditor && Lerpwork.WarningLevel == 2 && logWarnings)
                    LerpworkWarning.Log(string.Format(kOverwriteWarning, ShortName(newPlugin), ShortName(oldPlugin),
                                                      older.target, oldPlugin.PropertyName));
                if (oldPlugins.Count == 0)
                {
                    if (older.m_Parent != null)
                        older.m_Parent.RemoveChild(older);
                    runningTweens.Remove(older);
                    older.KillWith(false);
                }
                older.Raise(older.m_OnPluginOverwritten, null);
                if (older.m_IsDestroyed)
                    return;
            }
        }
    }

    // The class name after its last namespace separator.
    static string ShortName(LerpworkPlugin plugin)
    {
        string name = plugin.GetType().FullName;
        int dot = name.LastIndexOf('.');
        return dot >= 0 ? name.Substring(dot + 1) : name;
    }
}
