using System.Collections.Generic;
using NorvoEngine;

// The tween of one target object: it owns the time line (delay, loops, direction, ease choice) and on
// every advance hands each member's plug-in the position inside the current loop. Made by the
// manager's creation calls (Lerpwork.To, Lerpwork.From) from a parameter set, which builds the plug-ins.
// A destroyed target ends the tween at its next advance without a write. Main thread only.
[System.Runtime.InteropServices.StructLayout(System.Runtime.InteropServices.LayoutKind.Sequential)]
public partial class LerpworkTweener : LerpworkTween
{
    const string kResetDestroyedWarning = "a killed tweener cannot be reused: the reset changes nothing";

    // Declared first, and laid out in declaration order right after the base class's fields: the update
    // pass's straight step reads these with the base class's state, on as few cache lines as can be.
    // The sole plug-in when it moves a Vector3 placement member of the Transform it belongs to: the
    // straight advance calls its write without the virtual call.
    internal Vector3Plugin m_StraightPlacement;
    // Seconds of delay still to wait.
    internal float m_Delay;
    internal bool m_WholeUnits;

    internal AnimationCurve m_EaseCurve;
    internal TweenCallbackTriple m_OnPluginOverwritten;
    // One per animated member, in property order; null once killed.
    internal List<LerpworkPlugin> m_Plugins;
    // m_Plugins' one entry when it has exactly one, else null: kept by every change of the list (see
    // PluginsChanged), so the straight advance reads it without the list.
    internal LerpworkPlugin m_SolePlugin;
    internal object m_Target;
    // Seconds waited in the delay (unscaled step time).
    internal float m_DelayCount;
    internal EaseKind m_EaseKind = Lerpwork.DefaultEase;
    internal float m_EaseOvershoot = Lerpwork.DefaultEaseOvershoot;
    internal float m_EasePeriod = Lerpwork.DefaultEasePeriod;
    internal bool m_SpeedBased;
    // Seconds: the delay the parameters gave, kept for rewinds and restarts.
    internal float m_RestartDelay;
    internal bool m_IsFrom;

    internal LerpworkTweener(object target, float duration, LerpworkParams parameters)
    {
        m_AsTweener = this;
        m_Target = target;
        m_Duration = duration;
        parameters.ApplyTo(this, target);
        if (m_Plugins != null && m_Plugins.Count > 0)
            m_IsEmpty = false;
        PluginsChanged();
        SetFullDuration();
    }

    // After every change of m_Plugins (made, reset, killed, or a plug-in overwritten by another tween).
    internal void PluginsChanged()
    {
        m_SolePlugin = m_Plugins != null && m_Plugins.Count == 1 ? m_Plugins[0] : null;
        Vector3Plugin placement = m_SolePlugin as Vector3Plugin;
        m_StraightPlacement = placement != null && placement.MovesPlacementOf(this) ? placement : null;
    }

    public object target { get { return m_Target; } }
    public bool isFrom { get { return m_IsFrom; } set { m_IsFrom = value; } }
    public float easeOvershoot { get { return m_EaseOvershoot; } set { m_EaseOvershoot = value; } }
    public float easePeriod { get { return m_EasePeriod; } set { m_EasePeriod = value; } }
    public bool wholeUnits { get { return m_WholeUnits; } }
    public bool speedBased { get { return m_SpeedBased; } }
    public float restartDelay { get { return m_RestartDelay; } }
    public float delayCount { get { return m_DelayCount; } }

    public EaseKind easeKind
    {
        get { return m_EaseKind; }
        set
        {
            m_EaseKind = value;
            SelectEaseOnPlugins(value);
        }
    }

    public AnimationCurve easeCurve
    {
        get { return m_EaseCurve; }
        set
        {
            m_EaseCurve = value;
            m_EaseKind = EaseKind.Curve;
            SelectEaseOnPlugins(EaseKind.Curve);
        }
    }

    void SelectEaseOnPlugins(EaseKind kind)
    {
        if (m_Plugins == null)
            return;
        for (int i = 0; i < m_Plugins.Count; ++i)
            m_Plugins[i].SelectEase(kind);
    }

    public void Play(bool skipDelay)
    {
        if (!m_Enabled)
            return;
        if (skipDelay)
            SkipDelay();
        Play();
    }

    public void PlayForward(bool skipDelay)
    {
        if (!m_Enabled)
            return;
        if (skipDelay)
            SkipDelay();
        PlayForward();
    }

    public override void Rewind() { Rewind(false); }
    public void Rewind(bool skipDelay) { RewindCore(false, skipDelay); }
    public override void Restart() { Restart(false); }

    public void Restart(bool skipDelay)
    {
        if (m_FullElapsed == 0f)
            PlayForward(skipDelay);
        else
            RewindCore(true, skipDelay);
    }

    // When a speed-based tweener is adopted before it starts: its duration from the plug-ins.
    internal void RefreshSpeedDuration()
    {
        if (!m_SpeedBased || m_Plugins == null)
            return;
        for (int i = 0; i < m_Plugins.Count; ++i)
            m_Plugins[i].PrepareDurationOnly();
        m_Duration = LongestPluginDuration();
        SetFullDuration();
    }

    float LongestPluginDuration()
    {
        float longest = 0f;
        if (m_Plugins == null)
            return longest;
        for (int i = 0; i < m_Plugins.Count; ++i)
        {
            if (m_Plugins[i].Duration > longest)
                longest = m_Plugins[i].Duration;
        }
        return longest;
    }

    void SkipDelay()
    {
        if (m_Delay <= 0f)
            return;
        m_Delay = 0f;
        m_DelayCount = m_RestartDelay;
        m_FullElapsed = m_Elapsed = 0f;
    }

    internal override void Startup() { Startup(false); }

    internal void Startup(bool force)
    {
        if (!force && m_StartupDone)
            return;
        if (m_Plugins != null)
        {
            for (int i = 0; i < m_Plugins.Count; ++i)
            {
                if (!m_Plugins[i].IsPrepared)
                    m_Plugins[i].Prepare();
            }
        }
        if (m_SpeedBased)
        {
            m_PreSpeedDuration = m_Duration;
            m_Duration = LongestPluginDuration();
            SetFullDuration();
        }
        else if (force)
        {
            SetFullDuration();
        }
        m_StartupDone = true;
    }

    internal override void OnStartHook()
    {
        if (!CallbacksAllowed())
            return;
        if (Lerpwork.Overwriter != null)
            Lerpwork.Overwriter.AddTween(this);
        base.OnStartHook();
    }

    // While a delay runs the plug-ins show their start values: an immediate silent start-up advance.
    internal override void OnPlayHook()
    {
        if (m_RestartDelay > 0f && m_DelayCount <= 0f)
            Advance(0f, true, true, false, true);
    }

    internal override void SetIncremental(int loopCount)
    {
        if (m_Plugins == null)
            return;
        for (int i = 0; i < m_Plugins.Count; ++i)
            m_Plugins[i].ApplyLoopShift(loopCount);
    }

    internal override void CollectPlugins(List<LerpworkPlugin> plugins)
    {
        if (m_Plugins != null)
            plugins.AddRange(m_Plugins);
    }

    internal override void SetCallback(bool wrapped, LerpworkCallbackKind kind, TweenCallback plain,
                                       TweenEventCallback withEvent, object[] parameters)
    {
        if (kind == LerpworkCallbackKind.PluginOverwritten)
            m_OnPluginOverwritten = new TweenCallbackTriple(plain, withEvent, parameters);
        else
            base.SetCallback(wrapped, kind, plain, withEvent, parameters);
    }

    internal override void KillWith(bool autoRemove)
    {
        if (!m_IsDestroyed)
        {
            if (Lerpwork.Overwriter != null)
                Lerpwork.Overwriter.RemoveTween(this);
            PluginRecycler.Drop(m_Plugins);
            m_Plugins = null;
            m_SolePlugin = null;
            m_StraightPlacement = null;
        }
        base.KillWith(autoRemove);
    }

    // The target and the ease curve stay.
    internal override void Reset()
    {
        base.Reset();
        if (Lerpwork.Overwriter != null)
            Lerpwork.Overwriter.RemoveTween(this);
        m_IsFrom = false;
        PluginRecycler.Drop(m_Plugins);
        m_Plugins = null;
        m_SolePlugin = null;
        m_StraightPlacement = null;
        m_UsingPartialPath = false;
        m_PathPlugin = null;
        m_Delay = m_DelayCount = m_RestartDelay = 0f;
        m_WholeUnits = m_SpeedBased = false;
        m_EaseKind = Lerpwork.DefaultEase;
        m_EaseOvershoot = Lerpwork.DefaultEaseOvershoot;
        m_EasePeriod = Lerpwork.DefaultEasePeriod;
        m_SavedEaseKind = Lerpwork.DefaultEase;
        m_OnPluginOverwritten = new TweenCallbackTriple();
    }

    // Reuses the tweener for another tween of its target (tweenType 0 To, 1 From); it stays registered.
    // A killed tweener is refused. The previous advance's position goes too: a reused tweener plays on
    // from its first step as a new one does, even when that step is empty (a paused game's frame), where
    // the old tween's end would read as a rewind and pause it.
    public void ResetWith(int tweenType, float duration, LerpworkParams parameters)
    {
        if (m_IsDestroyed)
        {
            LerpworkWarning.Log(kResetDestroyedWarning);
            return;
        }
        if (parameters == null)
            parameters = new LerpworkParams();
        Reset();
        m_PrevFullElapsed = 0f;
        m_PrevCompletedLoops = 0;
        m_Duration = duration;
        if (tweenType == 1)
            parameters.AsFrom();
        parameters.ApplyTo(this, m_Target);
        if (m_Plugins != null && m_Plugins.Count > 0)
            m_IsEmpty = false;
        PluginsChanged();
        SetFullDuration();
    }
}
