using System.Collections.Generic;

// Tweens, intervals and callbacks on one time line. Only what the manager calls is here so far: the
// single-target tweens it holds for a target.
public abstract class LerpworkSequence : LerpworkTween
{
    internal abstract List<LerpworkTweener> GetTweenersByTarget(object target);
}
