using NorvoEngine;

// A tweener that moves along a path can run a part of it, between two waypoints, and go back to all of it.
public partial class LerpworkTweener
{
    const string kPartialPathSeveralPlugins = "UsePartialPath works only on a tweener of one member, which {0} is not";
    const string kPartialPathNoPathPlugin = "UsePartialPath needs a path tween, which the tween of {0} is not";

    internal PathPlugin m_PathPlugin;
    internal bool m_UsingPartialPath;
    // The ease kind kept while a partial path is in use.
    internal EaseKind m_SavedEaseKind = Lerpwork.DefaultEase;

    // The zero vector without a path plug-in.
    public Vector3 GetPointOnPath(float fraction)
    {
        PathPlugin path = FindPathPlugin();
        if (path == null)
            return Vector3.zero;
        Startup();
        return path.ConstantPointAt(fraction);
    }

    public LerpworkTweener UsePartialPath(int startWaypoint, int endWaypoint)
    {
        return UsePartialPath(startWaypoint, endWaypoint, -1f, PartialPathEase());
    }

    public LerpworkTweener UsePartialPath(int startWaypoint, int endWaypoint, float duration)
    {
        return UsePartialPath(startWaypoint, endWaypoint, duration, PartialPathEase());
    }

    public LerpworkTweener UsePartialPath(int startWaypoint, int endWaypoint, EaseKind easeKind)
    {
        return UsePartialPath(startWaypoint, endWaypoint, -1f, easeKind);
    }

    // Waypoint -1 is the path's start (as the start) or its end (as the end). A negative duration takes
    // the part's share of the full path's duration.
    public LerpworkTweener UsePartialPath(int startWaypoint, int endWaypoint, float duration, EaseKind easeKind)
    {
        if (m_Plugins != null && m_Plugins.Count > 1)
        {
            LerpworkWarning.Log(string.Format(kPartialPathSeveralPlugins, m_Target));
            return this;
        }
        if (m_PathPlugin == null)
            m_PathPlugin = FindPathPlugin();
        if (m_PathPlugin == null)
        {
            LerpworkWarning.Log(string.Format(kPartialPathNoPathPlugin, m_Target));
            return this;
        }
        Startup();
        if (!m_UsingPartialPath)
        {
            m_UsingPartialPath = true;
            m_FullPathDuration = m_Duration;
            m_SavedEaseKind = m_EaseKind;
        }
        int start = WaypointToPathIndex(startWaypoint, true);
        int end = WaypointToPathIndex(endWaypoint, false);
        float lengthFraction = m_PathPlugin.SegmentFraction(start, end);
        float startFraction = start == 0 ? 0f : m_PathPlugin.SegmentFraction(0, start);
        m_Duration = duration < 0f ? (float)((double)m_FullPathDuration * lengthFraction) : duration;
        m_EaseKind = easeKind;
        m_PathPlugin.SetPartial(m_Duration, easeKind, startFraction, lengthFraction);
        Startup(true);
        if (m_IsPaused)
            Rewind(true);
        else
            Restart(true);
        return this;
    }

    // A tweener that never used a partial path has nothing to switch back.
    public LerpworkTweener UseFullPath()
    {
        if (m_PathPlugin == null)
            return this;
        m_UsingPartialPath = false;
        m_Duration = m_SpeedBased ? m_PreSpeedDuration : m_FullPathDuration;
        m_EaseKind = m_SavedEaseKind;
        m_PathPlugin.ResetPartial(m_Duration, m_EaseKind);
        Startup(true);
        if (m_IsPaused)
            Rewind(true);
        else
            Restart(true);
        return this;
    }

    EaseKind PartialPathEase() { return m_UsingPartialPath ? m_SavedEaseKind : m_EaseKind; }

    PathPlugin FindPathPlugin()
    {
        if (m_Plugins == null)
            return null;
        for (int i = 0; i < m_Plugins.Count; ++i)
        {
            PathPlugin path = m_Plugins[i] as PathPlugin;
            if (path != null)
                return path;
        }
        return null;
    }

    int WaypointToPathIndex(int waypoint, bool asStart)
    {
        if (waypoint == -1)
            return asStart ? 1 : m_PathPlugin.pathPointCount - 2;
        return m_PathPlugin.isClosed ? waypoint + 2 : waypoint + 1;
    }
}
