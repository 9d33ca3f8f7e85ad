using System.Collections.Generic;

// The plug-ins a parameter set makes for its members (Vector3, Color and float members, the ones every
// move, fade and bob tweens) and the lists that hold them, taken back when their tweener drops them (it is
// killed, or reset with new parameters) and handed to later parameter sets, so tweening the same kinds of
// members again allocates no plug-in. Nothing outside the library can hold such a plug-in: the game only
// ever sees a tweener, whose list is gone once it is dropped. Plug-ins handed over as ready end values, and
// any plug-in a callback event has carried, are never taken back.
// A dropped list may still be walked by an advance that is running (a callback killed its own tweener):
// dropped lists wait until the end of the next update pass before their plug-ins and the list are reused.
// Main thread only.
internal static class PluginRecycler
{
    // At most this many of each kind wait for reuse; more are left to the collector.
    const int kMaxKept = 256;

    static readonly List<List<LerpworkPlugin>> s_Dropped = new List<List<LerpworkPlugin>>();
    static readonly Stack<List<LerpworkPlugin>> s_Lists = new Stack<List<LerpworkPlugin>>();
    static readonly Stack<Vector3Plugin> s_Vector3Plugins = new Stack<Vector3Plugin>();
    static readonly Stack<ColorPlugin> s_ColorPlugins = new Stack<ColorPlugin>();
    static readonly Stack<FloatPlugin> s_FloatPlugins = new Stack<FloatPlugin>();

    internal static List<LerpworkPlugin> TakeList(int capacity)
    {
        if (s_Lists.Count == 0)
            return new List<LerpworkPlugin>(capacity);
        List<LerpworkPlugin> list = s_Lists.Pop();
        if (list.Capacity < capacity)
            list.Capacity = capacity;
        return list;
    }

    // The plug-ins as their constructors from a boxed end value make them.
    internal static Vector3Plugin Vector3(bool isRelative, object boxedEnd)
    {
        Vector3Plugin plugin = s_Vector3Plugins.Count > 0 ? s_Vector3Plugins.Pop() : new Vector3Plugin(isRelative, boxedEnd);
        plugin.Renew(boxedEnd, isRelative);
        return plugin;
    }

    internal static ColorPlugin Color(bool isRelative, object boxedEnd)
    {
        ColorPlugin plugin = s_ColorPlugins.Count > 0 ? s_ColorPlugins.Pop() : new ColorPlugin(isRelative, boxedEnd);
        plugin.Renew(boxedEnd, isRelative);
        return plugin;
    }

    internal static FloatPlugin Float(bool isRelative, object boxedEnd)
    {
        FloatPlugin plugin = s_FloatPlugins.Count > 0 ? s_FloatPlugins.Pop() : new FloatPlugin(isRelative, boxedEnd);
        plugin.Renew(boxedEnd, isRelative);
        return plugin;
    }

    // A tweener lets go of its list (null is ignored); it is reused after the next pass. Kills with no pass
    // after them (a manager that is not stepped) leave the rest to the collector.
    internal static void Drop(List<LerpworkPlugin> plugins)
    {
        if (plugins != null && s_Dropped.Count < kMaxKept)
            s_Dropped.Add(plugins);
    }

    // At the end of an update pass: what was dropped before it is free again.
    internal static void ReleaseDropped()
    {
        for (int i = 0; i < s_Dropped.Count; ++i)
        {
            List<LerpworkPlugin> plugins = s_Dropped[i];
            for (int p = 0; p < plugins.Count; ++p)
                Keep(plugins[p]);
            plugins.Clear();
            if (s_Lists.Count < kMaxKept)
                s_Lists.Push(plugins);
        }
        s_Dropped.Clear();
    }

    // Nothing dropped or kept any more.
    internal static void Reset()
    {
        s_Dropped.Clear();
        s_Lists.Clear();
        s_Vector3Plugins.Clear();
        s_ColorPlugins.Clear();
        s_FloatPlugins.Clear();
    }

    static void Keep(LerpworkPlugin plugin)
    {
        if (!plugin.m_Recyclable)
            return;
        plugin.m_Recyclable = false;
        // Exact classes only: the int and material-float plug-ins derive from the float one.
        System.Type kind = plugin.GetType();
        if (kind == typeof(Vector3Plugin))
            Keep(s_Vector3Plugins, (Vector3Plugin)plugin);
        else if (kind == typeof(ColorPlugin))
            Keep(s_ColorPlugins, (ColorPlugin)plugin);
        else if (kind == typeof(FloatPlugin))
            Keep(s_FloatPlugins, (FloatPlugin)plugin);
    }

    static void Keep<T>(Stack<T> kept, T plugin) where T : LerpworkPlugin
    {
        if (kept.Count >= kMaxKept)
            return;
        plugin.Clear();
        kept.Push(plugin);
    }
}
