using System.Collections.Generic;

// A snapshot of one registered tween, as the manager hands it out. The targets are taken once, at
// construction; the state properties read the tween at the time of the call.
public class TweenInfo
{
    public LerpworkTween tween;
    public List<object> targets;
    public bool isSequence;

    public TweenInfo(LerpworkTween tween)
    {
        this.tween = tween;
        isSequence = tween is LerpworkSequence;
        targets = tween.GetTargets();
    }

    public bool isPaused { get { return tween.isPaused; } }
    public bool isComplete { get { return tween.isComplete; } }
    public bool isEnabled { get { return tween.enabled; } }
}
