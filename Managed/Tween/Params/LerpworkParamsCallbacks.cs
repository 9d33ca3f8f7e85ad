using NorvoEngine;

// The callback and managed-object setters of a tween's parameter set.
public partial class LerpworkParams
{
    public LerpworkParams OnStart(TweenCallback callback) { return Plain(kStartSlot, callback); }
    public LerpworkParams OnStart(TweenEventCallback callback, params object[] parameters) { return WithEvent(kStartSlot, callback, parameters); }
    public LerpworkParams OnUpdate(TweenCallback callback) { return Plain(kUpdateSlot, callback); }
    public LerpworkParams OnUpdate(TweenEventCallback callback, params object[] parameters) { return WithEvent(kUpdateSlot, callback, parameters); }
    public LerpworkParams OnPluginUpdated(TweenEventCallback callback, params object[] parameters) { return WithEvent(kPluginUpdatedSlot, callback, parameters); }
    public LerpworkParams OnPause(TweenCallback callback) { return Plain(kPauseSlot, callback); }
    public LerpworkParams OnPause(TweenEventCallback callback, params object[] parameters) { return WithEvent(kPauseSlot, callback, parameters); }
    public LerpworkParams OnPlay(TweenCallback callback) { return Plain(kPlaySlot, callback); }
    public LerpworkParams OnPlay(TweenEventCallback callback, params object[] parameters) { return WithEvent(kPlaySlot, callback, parameters); }
    public LerpworkParams OnRewound(TweenCallback callback) { return Plain(kRewoundSlot, callback); }
    public LerpworkParams OnRewound(TweenEventCallback callback, params object[] parameters) { return WithEvent(kRewoundSlot, callback, parameters); }
    public LerpworkParams OnStepComplete(TweenCallback callback) { return Plain(kStepCompleteSlot, callback); }
    public LerpworkParams OnStepComplete(TweenEventCallback callback, params object[] parameters) { return WithEvent(kStepCompleteSlot, callback, parameters); }
    public LerpworkParams OnComplete(TweenCallback callback) { return Plain(kCompleteSlot, callback); }
    public LerpworkParams OnComplete(TweenEventCallback callback, params object[] parameters) { return WithEvent(kCompleteSlot, callback, parameters); }

    public LerpworkParams OnStepComplete(GameObject receiver, string methodName, object value, SendMessageOptions options)
    {
        SetSendMessageCallback(kStepCompleteSlot, receiver, methodName, value, options);
        return this;
    }

    public LerpworkParams OnComplete(GameObject receiver, string methodName, object value, SendMessageOptions options)
    {
        SetSendMessageCallback(kCompleteSlot, receiver, methodName, value, options);
        return this;
    }

    public LerpworkParams EnableWhilePlaying(Behaviour behaviour)
    {
        ManageWhilePlaying(behaviour, true);
        return this;
    }

    public LerpworkParams EnableWhilePlaying(Behaviour[] behaviours)
    {
        ManageWhilePlaying(behaviours, true);
        return this;
    }

    public LerpworkParams EnableWhilePlaying(GameObject gameObject)
    {
        ManageWhilePlaying(gameObject, true);
        return this;
    }

    public LerpworkParams EnableWhilePlaying(GameObject[] gameObjects)
    {
        ManageWhilePlaying(gameObjects, true);
        return this;
    }

    public LerpworkParams DisableWhilePlaying(Behaviour behaviour)
    {
        ManageWhilePlaying(behaviour, false);
        return this;
    }

    public LerpworkParams DisableWhilePlaying(Behaviour[] behaviours)
    {
        ManageWhilePlaying(behaviours, false);
        return this;
    }

    public LerpworkParams DisableWhilePlaying(GameObject gameObject)
    {
        ManageWhilePlaying(gameObject, false);
        return this;
    }

    public LerpworkParams DisableWhilePlaying(GameObject[] gameObjects)
    {
        ManageWhilePlaying(gameObjects, false);
        return this;
    }

    LerpworkParams Plain(int slot, TweenCallback callback)
    {
        SetCallback(slot, callback);
        return this;
    }

    LerpworkParams WithEvent(int slot, TweenEventCallback callback, object[] parameters)
    {
        SetCallback(slot, callback, parameters);
        return this;
    }
}
