using System.Collections.Generic;

// Hands a target's members over from older tweeners to a newer one. Only its state and the tweeners'
// entry and exit are here so far: the manager creates it and switches it on and off.
public class OverwriteManager
{
    // Every tweener that started and was not removed, in start order.
    internal List<LerpworkTweener> runningTweens = new List<LerpworkTweener>();
    internal bool enabled;
    internal bool logWarnings;

    internal void AddTween(LerpworkTweener tweener) { runningTweens.Add(tweener); }

    internal void RemoveTween(LerpworkTweener tweener) { runningTweens.Remove(tweener); }
}
