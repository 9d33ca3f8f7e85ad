using NorvoEngine;

// The callback and managed-object setters of a sequence's parameter set; a sequence has no plug-ins, so no
// plug-in-updated setter.
public partial class LerpworkSequenceParams
{
    public LerpworkSequenceParams OnStart(TweenCallback callback) { return Plain(kStartSlot, callback); }
    public LerpworkSequenceParams OnStart(TweenEventCallback callback, params object[] parameters) { return WithEvent(kStartSlot, callback, parameters); }
    public LerpworkSequenceParams OnUpdate(TweenCallback callback) { return Plain(kUpdateSlot, callback); }
    public LerpworkSequenceParams OnUpdate(TweenEventCallback callback, params object[] parameters) { return WithEvent(kUpdateSlot, callback, parameters); }
    public LerpworkSequenceParams OnPause(TweenCallback callback) { return Plain(kPauseSlot, callback); }
    public LerpworkSequenceParams OnPause(TweenEventCallback callback, params object[] parameters) { return WithEvent(kPauseSlot, callback, parameters); }
    public LerpworkSequenceParams OnPlay(TweenCallback callback) { return Plain(kPlaySlot, callback); }
    public LerpworkSequenceParams OnPlay(TweenEventCallback callback, params object[] parameters) { return WithEvent(kPlaySlot, callback, parameters); }
    public LerpworkSequenceParams OnRewound(TweenCallback callback) { return Plain(kRewoundSlot, callback); }
    public LerpworkSequenceParams OnRewound(TweenEventCallback callback, params object[] parameters) { return WithEvent(kRewoundSlot, callback, parameters); }
    public LerpworkSequenceParams OnStepComplete(TweenCallback callback) { return Plain(kStepCompleteSlot, callback); }
    public LerpworkSequenceParams OnStepComplete(TweenEventCallback callback, params object[] parameters) { return WithEvent(kStepCompleteSlot, callback, parameters); }
    public LerpworkSequenceParams OnComplete(TweenCallback callback) { return Plain(kCompleteSlot, callback); }
    public LerpworkSequenceParams OnComplete(TweenEventCallback callback, params object[] parameters) { return WithEvent(kCompleteSlot, callback, parameters); }

    public LerpworkSequenceParams OnStepComplete(GameObject receiver, string methodName, object value, SendMessageOptions options)
    {
        SetSendMessageCallback(kStepCompleteSlot, receiver, methodName, value, options);
        return this;
    }

    public LerpworkSequenceParams OnComplete(GameObject receiver, string methodName, object value, SendMessageOptions options)
    {
        SetSendMessageCallback(kCompleteSlot, receiver, methodName, value, options);
        return this;
    }

    public LerpworkSequenceParams EnableWhilePlaying(Behaviour behaviour)
    {
        ManageWhilePlaying(behaviour, true);
        return this;
    }

    public LerpworkSequenceParams EnableWhilePlaying(Behaviour[] behaviours)
    {
        ManageWhilePlaying(behaviours, true);
        return this;
    }

    public LerpworkSequenceParams EnableWhilePlaying(GameObject gameObject)
    {
        ManageWhilePlaying(gameObject, true);
        return this;
    }

    public LerpworkSequenceParams EnableWhilePlaying(GameObject[] gameObjects)
    {
        ManageWhilePlaying(gameObjects, true);
        return this;
    }

    public LerpworkSequenceParams DisableWhilePlaying(Behaviour behaviour)
    {
        ManageWhilePlaying(behaviour, false);
        return this;
    }

    public LerpworkSequenceParams DisableWhilePlaying(Behaviour[] behaviours)
    {
        ManageWhilePlaying(behaviours, false);
        return this;
    }

    public LerpworkSequenceParams DisableWhilePlaying(GameObject gameObject)
    {
        ManageWhilePlaying(gameObject, false);
        return this;
    }

    public LerpworkSequenceParams DisableWhilePlaying(GameObject[] gameObjects)
    {
        ManageWhilePlaying(gameObjects, false);
        return this;
    }

    LerpworkSequenceParams Plain(int slot, TweenCallback callback)
    {
        SetCallback(slot, callback);
        return this;
    }

    LerpworkSequenceParams WithEvent(int slot, TweenEventCallback callback, object[] parameters)
    {
        SetCallback(slot, callback, parameters);
        return this;
    }
}
