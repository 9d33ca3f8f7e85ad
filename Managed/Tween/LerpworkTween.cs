using System.Collections;
using System.Collections.Generic;

// The base of everything the manager runs: a single-target tween or a sequence. It keeps the state both
// share (identity, flags, loop bookkeeping, callbacks, managed objects) and implements the control
// operations over the few virtual operations the two kinds fill in, above all Advance, which the
// manager's pass of the tween's update kind calls once per frame.
// Main thread only.
[System.Runtime.InteropServices.StructLayout(System.Runtime.InteropServices.LayoutKind.Sequential)]
public abstract partial class LerpworkTween : ILerpworkTween
{
    internal const string kDefaultId = "";
    const string kPluginOverwrittenWarning =
        "PluginOverwritten callbacks exist only on single-target tweens: the callback is not stored";

    internal string m_Id = kDefaultId;
    internal LerpworkSequence m_Parent;
    // m_CallbackSlots is the parameter set's own array, shared until either side sets a callback (that
    // side copies it first): a set with callbacks hands them on without a copy per tween.
    bool m_SlotsShared;
    internal TweenCallbackTriple onStart { get { return Slot(kStartSlot); } set { SetSlot(kStartSlot, value); } }
    internal TweenCallbackTriple onUpdate { get { return Slot(kUpdateSlot); } set { SetSlot(kUpdateSlot, value); } }
    internal TweenCallbackTriple onPluginUpdated { get { return Slot(kPluginUpdatedSlot); } set { SetSlot(kPluginUpdatedSlot, value); } }
    internal TweenCallbackTriple onPause { get { return Slot(kPauseSlot); } set { SetSlot(kPauseSlot, value); } }
    internal TweenCallbackTriple onPlay { get { return Slot(kPlaySlot); } set { SetSlot(kPlaySlot, value); } }
    internal TweenCallbackTriple onRewound { get { return Slot(kRewoundSlot); } set { SetSlot(kRewoundSlot, value); } }
    internal TweenCallbackTriple onStepComplete { get { return Slot(kStepCompleteSlot); } set { SetSlot(kStepCompleteSlot, value); } }
    internal TweenCallbackTriple onComplete { get { return Slot(kCompleteSlot); } set { SetSlot(kCompleteSlot, value); } }
    internal int m_IntId = -1;
    internal LerpworkUpdateKind m_UpdateKind = Lerpwork.DefaultUpdateKind;
    internal bool m_IgnoreCallbacks;
    internal float m_FullPathDuration;
    internal float m_PreSpeedDuration;
    internal bool m_IsEmpty = true;
    internal int m_PrevCompletedLoops;
    // Queued for removal from the registry at the end of the current pass.
    internal bool m_RemovalPending;

    // Behaviours and game objects switched when the tween plays, restored when it pauses. The saved
    // states hold the "on" array's entries first, then the "off" array's.
    internal bool m_ManageBehaviours;
    internal bool m_ManageGameObjects;
    internal NorvoEngine.Behaviour[] m_BehavioursOnPlay;
    internal NorvoEngine.Behaviour[] m_BehavioursOffPlay;
    internal NorvoEngine.GameObject[] m_GameObjectsOnPlay;
    internal NorvoEngine.GameObject[] m_GameObjectsOffPlay;
    internal bool[] m_SavedBehaviourStates;
    internal bool[] m_SavedGameObjectStates;

    // Last, and laid out in declaration order: what the update pass's plain step reads and writes, beside
    // the tweener's first fields.
    // The eight callback triples, made when the first one is set: most tweens have none, and eight
    // triples held inline made up 192 bytes of every tween a move creates.
    internal TweenCallbackTriple[] m_CallbackSlots;
    // The tween itself when it is a tweener (null for a sequence): the update pass reaches the tweener's
    // straight advance without a cast.
    internal LerpworkTweener m_AsTweener;
    internal float m_TimeScale = Lerpwork.DefaultTimeScale;
    internal int m_Loops = 1;
    internal LerpworkLoopKind m_LoopKind = Lerpwork.DefaultLoopKind;
    internal int m_CompletedLoops;
    // Seconds: one loop, and all loops (positive infinity when endless).
    internal float m_Duration;
    internal float m_FullDuration;
    // Seconds: the position inside the current loop, and over all loops.
    internal float m_Elapsed;
    internal float m_FullElapsed;
    internal float m_PrevFullElapsed;
    internal bool m_AutoKill = true;
    internal bool m_Enabled = true;
    internal bool m_IsPaused;
    // Set only for the length of one advance.
    internal bool m_SuppressCallbacks;
    internal bool m_StartupDone;
    internal bool m_IsDestroyed;
    internal bool m_IsReversed;
    internal bool m_IsLoopingBack;
    internal bool m_HasStarted;
    internal bool m_IsComplete;
    // A tweener its owner plays again (Lerpwork.ToKept): where auto-kill would kill it, it leaves the
    // registry alive and waits for its next play.
    internal bool m_Kept;

    public string id { get { return m_Id; } set { m_Id = value; } }
    public int intId { get { return m_IntId; } set { m_IntId = value; } }
    public bool autoKill { get { return m_AutoKill; } set { m_AutoKill = value; } }
    public bool enabled { get { return m_Enabled; } set { m_Enabled = value; } }
    public float timeScale { get { return m_TimeScale; } set { m_TimeScale = value; } }

    public int loops
    {
        get { return m_Loops; }
        set
        {
            m_Loops = value;
            SetFullDuration();
        }
    }

    public LerpworkLoopKind loopKind { get { return m_LoopKind; } set { m_LoopKind = value; } }

    // An endless tween reports its position inside the current loop.
    public float position
    {
        get { return m_Loops >= 1 ? m_FullElapsed : m_Elapsed; }
        set { GoTo(value, !m_IsPaused); }
    }

    public float duration { get { return m_Duration; } }
    public float fullDuration { get { return m_FullDuration; } }
    public float elapsed { get { return m_Elapsed; } }
    public float fullElapsed { get { return m_FullElapsed; } }
    public LerpworkUpdateKind updateKind { get { return m_UpdateKind; } }

    // The update passes keep lists of their kind's entries: a change of kind is told to them.
    internal void SetUpdateKind(LerpworkUpdateKind kind)
    {
        if (m_UpdateKind == kind)
            return;
        m_UpdateKind = kind;
        TweenRegistry.NoteChange();
    }
    public int completedLoops { get { return m_CompletedLoops; } }
    public bool isEmpty { get { return m_IsEmpty; } }
    public bool isReversed { get { return m_IsReversed; } }
    public bool isLoopingBack { get { return m_IsLoopingBack; } }
    public bool isPaused { get { return m_IsPaused; } }
    public bool hasStarted { get { return m_HasStarted; } }
    public bool isComplete { get { return m_IsComplete; } }
    public bool isSequenced { get { return m_Parent != null; } }
    public bool isDestroyed { get { return m_IsDestroyed; } }

    internal virtual bool ignoreCallbacks { get { return m_IgnoreCallbacks; } set { m_IgnoreCallbacks = value; } }

    public void Kill() { KillWith(true); }

    public void Play()
    {
        if (m_Enabled)
            PlayIfPaused();
    }

    public void PlayForward()
    {
        if (!m_Enabled)
            return;
        m_IsReversed = false;
        PlayIfPaused();
    }

    public void PlayBackwards()
    {
        if (!m_Enabled)
            return;
        m_IsReversed = true;
        PlayIfPaused();
    }

    public void Pause()
    {
        if (!m_Enabled || m_IsPaused)
            return;
        m_IsPaused = true;
        RaisePause();
    }

    public abstract void Rewind();
    public abstract void Restart();

    public void Reverse(bool play)
    {
        if (!m_Enabled)
            return;
        m_IsReversed = !m_IsReversed;
        if (play)
            Play();
    }

    public void Complete()
    {
        if (m_Enabled)
            CompleteWith(true);
    }

    public bool GoTo(float time) { return GoTo(time, false, false); }
    public bool GoTo(float time, bool force) { return GoTo(time, force, false); }
    public bool GoTo(float time, bool force, bool ignoreCallbacks) { return GoToWith(time, false, force, ignoreCallbacks); }
    public bool GoToAndPlay(float time) { return GoToAndPlay(time, false, false); }
    public bool GoToAndPlay(float time, bool force) { return GoToAndPlay(time, force, false); }

    public bool GoToAndPlay(float time, bool force, bool ignoreCallbacks)
    {
        return GoToWith(time, true, force, ignoreCallbacks);
    }

    public bool Update(float elapsed) { return Advance(elapsed, false, false, false); }
    public bool Update(float elapsed, bool force) { return Advance(elapsed, force, false, false); }
    public bool Update(float elapsed, bool force, bool startup) { return Advance(elapsed, force, startup, false); }

    // For a coroutine: runs until the tween is complete, so it never ends on an endless tween.
    public IEnumerator WaitForCompletion()
    {
        while (!m_IsComplete)
            yield return 0;
    }

    public IEnumerator WaitForRewind()
    {
        while (m_FullElapsed > 0f)
            yield return 0;
    }

    public void ApplyCallback(LerpworkCallbackKind kind, TweenCallback callback)
    {
        SetCallback(false, kind, callback, null, null);
    }

    public void ApplyCallback(LerpworkCallbackKind kind, TweenEventCallback callback, params object[] parameters)
    {
        SetCallback(true, kind, null, callback, parameters);
    }

    // Sends the message to the game object's scripts when the callback is raised.
    public void ApplyCallback(LerpworkCallbackKind kind, NorvoEngine.GameObject sendMessageTarget, string methodName,
                              object value, NorvoEngine.SendMessageOptions options)
    {
        SetCallback(true, kind, null, Lerpwork.SendMessageCallback,
                    new object[] {sendMessageTarget, methodName, value, options});
    }

    public abstract bool IsTweening(object target);
    public abstract bool IsLinkedTo(object target);

    internal abstract void CollectPlugins(List<LerpworkPlugin> plugins);

    internal virtual void OnPlayHook()
    {
        if (!CallbacksAllowed())
            return;
        ManageObjects(true);
        Raise(kPlaySlot, null);
    }

    // Without callbacks nothing happens: the tween counts as not started and the hook runs again at the
    // next advance.
    internal virtual void OnStartHook()
    {
        if (!CallbacksAllowed())
            return;
        m_HasStarted = true;
        Raise(kStartSlot, null);
        OnPlayHook();
    }

    internal virtual void Startup() { m_StartupDone = true; }

    // Returns whether the tween is complete afterwards.
    internal abstract bool GoToWith(float time, bool play, bool force, bool ignoreCallbacks);
    internal abstract void SetIncremental(int loopCount);
    // Returns true when the tween has ended (completed, or destroyed).
    internal abstract bool Advance(float elapsed, bool force, bool startup, bool ignoreCallbacks);
    internal abstract void CompleteWith(bool autoRemove);
    internal abstract List<LerpworkTween> GetTweensByIntId(int intId);
    internal abstract List<LerpworkTween> GetTweensById(string id);
    internal abstract List<object> GetTargets();
    internal abstract bool IsTweeningIntId(int intId);
    internal abstract bool IsTweeningId(string id);

    // Kinds 0 to 6 replace the whole stored triple; 7 is refused here (single-target tweens take it);
    // any other value is ignored. The wrapped flag is not used.
    internal virtual void SetCallback(bool wrapped, LerpworkCallbackKind kind, TweenCallback plain,
                                      TweenEventCallback withEvent, object[] parameters)
    {
        TweenCallbackTriple triple = new TweenCallbackTriple(plain, withEvent, parameters);
        switch (kind)
        {
        case LerpworkCallbackKind.Start: onStart = triple; break;
        case LerpworkCallbackKind.Update: onUpdate = triple; break;
        case LerpworkCallbackKind.StepComplete: onStepComplete = triple; break;
        case LerpworkCallbackKind.Complete: onComplete = triple; break;
        case LerpworkCallbackKind.Pause: onPause = triple; break;
        case LerpworkCallbackKind.Play: onPlay = triple; break;
        case LerpworkCallbackKind.Rewound: onRewound = triple; break;
        case LerpworkCallbackKind.PluginOverwritten: LerpworkWarning.Log(kPluginOverwrittenWarning); break;
        }
    }

    // Back to the construction state, except the parent, the destroyed flag, both callback flags and
    // the previous-advance fields.
    internal virtual void Reset()
    {
        m_Id = kDefaultId;
        m_IntId = -1;
        m_AutoKill = true;
        m_Enabled = true;
        m_TimeScale = Lerpwork.DefaultTimeScale;
        m_Loops = 1;
        m_LoopKind = Lerpwork.DefaultLoopKind;
        SetUpdateKind(Lerpwork.DefaultUpdateKind);
        m_IsPaused = false;
        m_CompletedLoops = 0;
        m_FullDuration = m_PreSpeedDuration = m_FullPathDuration = m_Duration = 0f;
        m_FullElapsed = m_Elapsed = 0f;
        m_IsEmpty = true;
        m_IsComplete = m_HasStarted = m_IsLoopingBack = m_IsReversed = m_StartupDone = false;
        m_CallbackSlots = null;
        m_SlotsShared = false;
        ClearManagedObjects();
    }

    // The subclasses release their own contents first.
    internal virtual void KillWith(bool autoRemove)
    {
        if (m_IsDestroyed)
            return;
        m_IsEmpty = true;
        m_IsDestroyed = true;
        if (autoRemove)
            Lerpwork.Kill(this);
    }

    // A complete tween needs a rewind or restart; a reversed one at the start has nowhere to go.
    internal void PlayIfPaused()
    {
        if (!m_IsPaused)
            return;
        if (m_IsComplete && !m_IsReversed)
            return;
        if (m_IsReversed && m_FullElapsed <= 0f)
            return;
        m_IsPaused = false;
        OnPlayHook();
    }
}
