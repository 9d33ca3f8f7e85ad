using System.Collections;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // Leaving the stage at the end of a boss battle: the exit clip plays and the character is removed.
    public partial class BattleCharacter
    {
        // A character whose sequences are locked stays, and one already gone (its defeat removed it) is not
        // removed twice; a running reaction is cut off first.
        public void PlayExit()
        {
            if (sequencesLocked || !gameObject.activeInHierarchy)
                return;
            StopSequence(false);
            Play(ExitSequence(), OnExitEnded);
        }

        // The end of the exit: the character leaves the stage.
        protected virtual void OnExitEnded() { Remove(); }

        IEnumerator ExitSequence()
        {
            if (animation && animation.HasClip(BattleController.kExitClip))
            {
                animation.Play(BattleController.kExitClip, true, false, false);
                CharacterAnimation clip = animation.GetActiveAnimation();
                while (clip && clip.IsPlaying)
                    yield return null;
            }
            StopSequence(true);
        }
    }
}
