using NorvoEngine;

namespace Battle
{
    // A tween its owner plays again and again (a bob on every activation, a fade after every hit, a
    // camera move with every action): the owner keeps the tweener, makes it with auto-kill off, stops it
    // with a pause instead of a kill, and plays it again through the library's reset, so playing
    // allocates no tweener. A kept tweener still playing is left to end on its own, as a tween made anew
    // beside it would leave it, and a new one is kept; so is one something else killed, or one the
    // library dropped with its registry. Main thread.
    public static class KeptTweener
    {
        // The kept tweener reset to a To tween of the target with these parameters, or a new one; null
        // when the parameters tween nothing.
        public static LerpworkTweener PlayTo(LerpworkTweener kept, object target, float duration,
                                             LerpworkParams parameters)
        {
            if (kept != null && !kept.isDestroyed)
            {
                if (!kept.isPaused)
                    kept.autoKill = true;
                else if (ReferenceEquals(kept.target, target) && Lerpwork.IsLinkedTo(target))
                {
                    kept.ResetWith(0, duration, parameters);
                    return kept;
                }
                else
                    kept.Kill();
            }
            return Lerpwork.To(target, duration, parameters);
        }

        // The owner lets go: a tweener that ended or was stopped is killed, one still playing ends on its
        // own.
        public static void Drop(LerpworkTweener kept)
        {
            if (kept == null || kept.isDestroyed)
                return;
            if (kept.isPaused)
                kept.Kill();
            else
                kept.autoKill = true;
        }

        // Stops it where it stands; it stays registered for the next play.
        public static void Stop(LerpworkTweener kept)
        {
            if (kept != null && !kept.isDestroyed)
                kept.Pause();
        }
    }
}
