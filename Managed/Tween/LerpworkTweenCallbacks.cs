using System.Runtime.CompilerServices;
using NorvoEngine;

// Raising a tween's callbacks, and switching its managed behaviours and game objects on play and pause.
public abstract partial class LerpworkTween
{
    // The raisers test whether a callback is set first: most tweens have none, and the allowed check
    // makes a virtual call.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal bool CallbacksAllowed() { return !m_SuppressCallbacks && !ignoreCallbacks; }

    const int kStartSlot = 0;
    const int kUpdateSlot = 1;
    const int kPluginUpdatedSlot = 2;
    const int kPauseSlot = 3;
    const int kPlaySlot = 4;
    const int kRewoundSlot = 5;
    const int kStepCompleteSlot = 6;
    const int kCompleteSlot = 7;
    const int kCallbackSlotCount = 8;

    TweenCallbackTriple Slot(int slot)
    {
        return m_CallbackSlots != null ? m_CallbackSlots[slot] : default(TweenCallbackTriple);
    }

    // An empty triple needs no slots made; shared slots are copied before they change.
    void SetSlot(int slot, TweenCallbackTriple triple)
    {
        if (m_CallbackSlots == null)
        {
            if (!triple.isSet && triple.parameters == null)
                return;
            m_CallbackSlots = new TweenCallbackTriple[kCallbackSlotCount];
        }
        else if (m_SlotsShared)
        {
            m_CallbackSlots = (TweenCallbackTriple[])m_CallbackSlots.Clone();
            m_SlotsShared = false;
        }
        m_CallbackSlots[slot] = triple;
    }

    // All eight slots at once, as a parameter set holds them (null: all empty); the array is shared, not
    // copied, and neither side writes it again (see SetSlot and LerpworkCommonParams.Callbacks).
    internal void ShareSlots(TweenCallbackTriple[] slots)
    {
        m_CallbackSlots = slots;
        m_SlotsShared = slots != null;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    bool HasCallback(int slot)
    {
        return m_CallbackSlots != null && m_CallbackSlots[slot].isSet;
    }

    // Outside the allowed check: the caller made it. The triple is read as it is now (a callback may
    // replace it).
    internal void Raise(int slot, LerpworkPlugin plugin)
    {
        if (m_CallbackSlots != null)
            Raise(m_CallbackSlots[slot], plugin);
    }

    internal void Raise(TweenCallbackTriple triple, LerpworkPlugin plugin)
    {
        if (triple.plain != null)
            triple.plain();
        else if (triple.withEvent != null)
        {
            // The event hands the plug-in out: it is never reused for another tween.
            if (plugin != null)
                plugin.m_Recyclable = false;
            triple.withEvent(new TweenEvent(this, triple.parameters, plugin));
        }
    }

    internal void RaisePause()
    {
        if (!CallbacksAllowed())
            return;
        ManageObjects(false);
        Raise(kPauseSlot, null);
    }

    // Moves both clocks by the step, backwards when reversed, in double so that small steps on large
    // times are not lost; the full time stays within the full duration.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal void StepElapsed(float elapsed)
    {
        // Single-precision sums: each is the double sum rounded once.
        if (m_IsReversed)
        {
            m_FullElapsed -= elapsed;
            m_Elapsed -= elapsed;
        }
        else
        {
            m_FullElapsed += elapsed;
            m_Elapsed += elapsed;
        }
        if (m_FullElapsed > m_FullDuration)
            m_FullElapsed = m_FullDuration;
        else if (m_FullElapsed < 0f)
            m_FullElapsed = 0f;
    }

    // Pauses and raises Pause (when callbacks are allowed) unless paused already.
    internal void PauseIfPlaying()
    {
        if (m_IsPaused)
            return;
        m_IsPaused = true;
        RaisePause();
    }

    // The callbacks an advance ends with: Update when the time moved (and Rewound, pausing, when it
    // reached the start), then Complete (pausing) or StepComplete.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal void RaiseAdvanceCallbacks(bool completeNow, bool stepComplete)
    {
        if (m_FullElapsed != m_PrevFullElapsed)
        {
            RaiseUpdate();
            if (m_FullElapsed == 0f)
            {
                PauseIfPlaying();
                RaiseRewound();
            }
        }
        if (completeNow)
        {
            PauseIfPlaying();
            RaiseCompletion();
        }
        else if (stepComplete)
        {
            RaiseStepComplete();
        }
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal void RaiseUpdate()
    {
        if (HasCallback(kUpdateSlot) && CallbacksAllowed())
            Raise(kUpdateSlot, null);
    }

    internal void RaiseRewound()
    {
        if (HasCallback(kRewoundSlot) && CallbacksAllowed())
            Raise(kRewoundSlot, null);
    }

    internal void RaiseStepComplete()
    {
        if (HasCallback(kStepCompleteSlot) && CallbacksAllowed())
            Raise(kStepCompleteSlot, null);
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal void RaisePluginUpdated(LerpworkPlugin plugin)
    {
        if (HasCallback(kPluginUpdatedSlot) && CallbacksAllowed())
            Raise(kPluginUpdatedSlot, plugin);
    }

    // During a manager pass the Complete callback waits for the end of the pass, when the registry is
    // consistent again.
    internal void RaiseCompletion()
    {
        m_IsComplete = true;
        RaiseStepComplete();
        if (!CallbacksAllowed() || !HasCallback(kCompleteSlot))
            return;
        if (Lerpwork.InUpdateLoop)
            Lerpwork.DeferComplete(this);
        else
            RaiseComplete();
    }

    internal void RaiseComplete() { Raise(kCompleteSlot, null); }

    void ManageObjects(bool play)
    {
        if (m_ManageBehaviours)
        {
            int onCount = m_BehavioursOnPlay != null ? m_BehavioursOnPlay.Length : 0;
            int offCount = m_BehavioursOffPlay != null ? m_BehavioursOffPlay.Length : 0;
            m_SavedBehaviourStates = SavedStates(m_SavedBehaviourStates, onCount + offCount, play);
            for (int i = 0; i < onCount; ++i)
                SwitchBehaviour(m_BehavioursOnPlay[i], play, true, i);
            for (int j = 0; j < offCount; ++j)
                SwitchBehaviour(m_BehavioursOffPlay[j], play, false, onCount + j);
        }
        if (m_ManageGameObjects)
        {
            int onCount = m_GameObjectsOnPlay != null ? m_GameObjectsOnPlay.Length : 0;
            int offCount = m_GameObjectsOffPlay != null ? m_GameObjectsOffPlay.Length : 0;
            m_SavedGameObjectStates = SavedStates(m_SavedGameObjectStates, onCount + offCount, play);
            for (int i = 0; i < onCount; ++i)
                SwitchGameObject(m_GameObjectsOnPlay[i], play, true, i);
            for (int j = 0; j < offCount; ++j)
                SwitchGameObject(m_GameObjectsOffPlay[j], play, false, onCount + j);
        }
    }

    // A pause before any play has nothing saved to restore: the array then stays null and the pause
    // changes nothing.
    static bool[] SavedStates(bool[] saved, int count, bool play)
    {
        if (saved != null && saved.Length >= count)
            return saved;
        return play ? new bool[count] : null;
    }

    void SwitchBehaviour(Behaviour behaviour, bool play, bool onPlay, int slot)
    {
        if (behaviour == null)
            return;
        if (play)
        {
            m_SavedBehaviourStates[slot] = behaviour.enabled;
            behaviour.enabled = onPlay;
        }
        else if (m_SavedBehaviourStates != null)
        {
            behaviour.enabled = m_SavedBehaviourStates[slot];
        }
    }

    void SwitchGameObject(GameObject gameObject, bool play, bool onPlay, int slot)
    {
        if (gameObject == null)
            return;
        if (play)
        {
            m_SavedGameObjectStates[slot] = gameObject.activeSelf;
            gameObject.SetActive(onPlay);
        }
        else if (m_SavedGameObjectStates != null)
        {
            gameObject.SetActive(m_SavedGameObjectStates[slot]);
        }
    }

    void ClearManagedObjects()
    {
        m_BehavioursOnPlay = m_BehavioursOffPlay = null;
        m_GameObjectsOnPlay = m_GameObjectsOffPlay = null;
        m_SavedBehaviourStates = m_SavedGameObjectStates = null;
        m_ManageBehaviours = m_ManageGameObjects = false;
    }
}
