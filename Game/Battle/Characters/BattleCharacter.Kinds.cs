using System;
using System.Collections;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // What the character kinds build their sequences and stances from.
    public partial class BattleCharacter
    {
        // The sequence start of every kind: nothing while locked; the running sequence ends through its
        // completion; the new one runs on the battle controller, so deactivating the character does not
        // stop it. completion may be null.
        protected void StartKindSequence(IEnumerator sequence, Action completion)
        {
            if (!sequencesLocked)
                Play(sequence, completion);
        }

        // Starts the inner sequence as the registered one (the completion stays) and waits until it is no
        // longer registered: it ended, or a newer sequence replaced it.
        protected IEnumerator RunAsRegistered(IEnumerator inner)
        {
            BattleController runner = BattleController.Instance;
            if (!runner)
                yield break;
            int registered = Register(inner);
            runner.StartCoroutine(inner);
            while (runningSequence != null && sequenceCount == registered)
                yield return null;
        }

        protected static IEnumerator WaitWhilePlaying(CharacterAnimationController controller)
        {
            for (CharacterAnimation active = controller ? controller.GetActiveAnimation() : null;
                 active && active.IsPlaying;)
                yield return null;
        }

        // The play-and-wait step; a clip the controller lacks is skipped.
        protected IEnumerator PlayAndWait(string clip)
        {
            if (!animation || !animation.HasClip(clip))
                yield break;
            animation.Play(clip, false, true, false);
            for (CharacterAnimation active = animation.GetActiveAnimation(); active && active.IsPlaying;)
                yield return null;
        }

        // A one-clip pose as the kind's sequence: the clip plays to its end, then the default clip.
        protected void StartPoseSequence(string clip) { StartKindSequence(PoseSequence(clip), OnPoseDone); }

        IEnumerator PoseSequence(string clip)
        {
            for (IEnumerator play = PlayAndWait(clip); play.MoveNext();)
                yield return play.Current;
            StopSequence(true);
        }

        void OnPoseDone()
        {
            if (animation)
                animation.PlayDefault(true);
        }

        protected void SetDefaultClipOf(CompAnimationController controller, string clipName)
        {
            CompClipEntry clip = controller ? controller.GetClip(clipName) : null;
            if (clip != null)
                controller.SetDefaultClip(clip);
        }

        protected void KillDefeatFade()
        {
            if (defeatFade == null)
                return;
            defeatFade.Kill();
            defeatFade = null;
        }

        // Kills the low-health pulse and every requested pulse, newest first.
        protected void KillPulses(bool restoreOverlay)
        {
            if (lowHealthPulse != null)
            {
                StopLowHealthPulse();
                if (restoreOverlay && animation)
                    animation.RestoreOverlayColor();
            }
            if (currentTint == null)
                return;
            for (int i = tintRequests.Count - 1; i >= 0; --i)
            {
                if (tintRequests[i].tween != null)
                    tintRequests[i].tween.Kill();
                tintRequests.RemoveAt(i);
            }
            currentTint = null;
            if (restoreOverlay && animation)
                animation.RestoreOverlayColor();
        }

        protected void RaiseRemoved()
        {
            Action<BattleCharacter> handlers = Removed;
            if (handlers != null)
                handlers(this);
        }

        protected static AudioSource PlayClipSound(AudioClip clip)
        {
            return clip ? Flow.SoundManager.GetInstance().PlayClip(clip, 1f, false, 0f, 128, Flow.SoundManager.EffectsGroup)
                        : null;
        }

        protected void SpawnColliderDefeatEffect() { SpawnDefeatEffect(); }

        // A kind's own flash ends through this, so IsFlashing reads false again.
        protected void EndFlash() { flashSequence = null; }
    }
}
