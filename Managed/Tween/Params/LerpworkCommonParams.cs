using NorvoEngine;

// The settings tweens and sequences share, read by the manager's defaults when the set is built (a
// later change of a default does not reach it). The public fluent setters live on each builder, so that
// each returns its own class; they all go through the operations here.
public abstract class LerpworkCommonParams
{
    // Callback slots in this order: start, update, plug-in updated, pause, play, rewound, step
    // complete, complete.
    internal const int kStartSlot = 0, kUpdateSlot = 1, kPluginUpdatedSlot = 2, kPauseSlot = 3, kPlaySlot = 4,
                       kRewoundSlot = 5, kStepCompleteSlot = 6, kCompleteSlot = 7, kSlotCount = 8;

    internal string m_Id = LerpworkTween.kDefaultId;
    // Made by the first callback set: most sets have none, and every slot of a missing array is empty.
    internal TweenCallbackTriple[] m_Callbacks;
    // A tween built from the set holds m_Callbacks itself: the next callback set copies it first.
    internal bool m_CallbacksShared;
    internal Behaviour[] m_BehavioursOnPlay;
    internal Behaviour[] m_BehavioursOffPlay;
    internal GameObject[] m_GameObjectsOnPlay;
    internal GameObject[] m_GameObjectsOffPlay;
    internal int m_IntId = -1;
    internal bool m_AutoKill = true;
    internal LerpworkUpdateKind m_UpdateKind = Lerpwork.DefaultUpdateKind;
    internal float m_TimeScale = Lerpwork.DefaultTimeScale;
    internal int m_Loops = 1;
    internal LerpworkLoopKind m_LoopKind = Lerpwork.DefaultLoopKind;
    internal bool m_StartPaused;
    internal bool m_ManageBehaviours;
    internal bool m_ManageGameObjects;

    internal void SetLoops(int loops, LerpworkLoopKind loopKind)
    {
        m_Loops = loops;
        m_LoopKind = loopKind;
    }

    internal void SetCallback(int slot, TweenCallback plain) { Callbacks()[slot].plain = plain; }

    internal void SetCallback(int slot, TweenEventCallback withEvent, object[] parameters)
    {
        TweenCallbackTriple[] callbacks = Callbacks();
        callbacks[slot].withEvent = withEvent;
        callbacks[slot].parameters = parameters;
    }

    TweenCallbackTriple[] Callbacks()
    {
        if (m_Callbacks == null)
        {
            m_Callbacks = new TweenCallbackTriple[kSlotCount];
        }
        else if (m_CallbacksShared)
        {
            m_Callbacks = (TweenCallbackTriple[])m_Callbacks.Clone();
            m_CallbacksShared = false;
        }
        return m_Callbacks;
    }

    internal void SetSendMessageCallback(int slot, GameObject receiver, string methodName, object value,
                                         SendMessageOptions options)
    {
        SetCallback(slot, Lerpwork.SendMessageCallback, new object[] {receiver, methodName, value, options});
    }

    // One destroyed or missing object switches that kind's management off and keeps the stored arrays.
    internal void ManageWhilePlaying(Behaviour behaviour, bool enable)
    {
        if (behaviour == null)
            m_ManageBehaviours = false;
        else
            ManageWhilePlaying(new Behaviour[] {behaviour}, enable);
    }

    internal void ManageWhilePlaying(Behaviour[] behaviours, bool enable)
    {
        m_ManageBehaviours = true;
        if (enable)
            m_BehavioursOnPlay = behaviours;
        else
            m_BehavioursOffPlay = behaviours;
    }

    internal void ManageWhilePlaying(GameObject gameObject, bool enable)
    {
        if (gameObject == null)
            m_ManageGameObjects = false;
        else
            ManageWhilePlaying(new GameObject[] {gameObject}, enable);
    }

    internal void ManageWhilePlaying(GameObject[] gameObjects, bool enable)
    {
        m_ManageGameObjects = true;
        if (enable)
            m_GameObjectsOnPlay = gameObjects;
        else
            m_GameObjectsOffPlay = gameObjects;
    }

    // The lists and parameter arrays are shared by reference with every tween that receives the set.
    internal void ApplyCommon(LerpworkTween tween)
    {
        tween.m_Id = m_Id;
        tween.m_IntId = m_IntId;
        tween.m_AutoKill = m_AutoKill;
        tween.SetUpdateKind(m_UpdateKind);
        tween.m_TimeScale = m_TimeScale;
        tween.m_Loops = m_Loops;
        tween.m_LoopKind = m_LoopKind;
        tween.m_IsPaused = m_StartPaused;
        // The set's slots are in the tween's order.
        tween.ShareSlots(m_Callbacks);
        if (m_Callbacks != null)
            m_CallbacksShared = true;
        tween.m_ManageBehaviours = m_ManageBehaviours;
        tween.m_ManageGameObjects = m_ManageGameObjects;
        tween.m_BehavioursOnPlay = m_BehavioursOnPlay;
        tween.m_BehavioursOffPlay = m_BehavioursOffPlay;
        tween.m_GameObjectsOnPlay = m_GameObjectsOnPlay;
        tween.m_GameObjectsOffPlay = m_GameObjectsOffPlay;
        if (m_ManageBehaviours)
            tween.m_SavedBehaviourStates = new bool[Length(m_BehavioursOnPlay) + Length(m_BehavioursOffPlay)];
        if (m_ManageGameObjects)
            tween.m_SavedGameObjectStates = new bool[Length(m_GameObjectsOnPlay) + Length(m_GameObjectsOffPlay)];
    }

    static int Length(System.Array array) { return array != null ? array.Length : 0; }
}
