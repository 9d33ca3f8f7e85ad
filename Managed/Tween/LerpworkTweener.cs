// The tween of one target object. Only what the manager calls is here so far: the target its filters
// match and the control forms that can skip the delay.
public abstract class LerpworkTweener : LerpworkTween
{
    public abstract object target { get; }

    public abstract void Play(bool skipDelay);
    public abstract void PlayForward(bool skipDelay);
    public abstract void Rewind(bool skipDelay);
    public abstract void Restart(bool skipDelay);
}
