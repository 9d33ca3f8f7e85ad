using System.Collections;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // A cast on every target: at castFrame of the user's cast clip each target's defence shifts
    // (DefenseDownEffect) for effectTurns turns, in target order; the move ends with the clip.
    public class MassDefenceAction : BattleAction
    {
        public const string kCastClip = DefenseBreakCastAction.kCastClip;

        public AudioClip attackSound;
        public int castFrame = 28;
        public int effectTurns = 3;
        public float attackSoundDelay; // seconds

        public override IEnumerator Perform()
        {
            if (!CheckMove(user && user.animation && user.animation.HasClip(kCastClip), "with a cast clip"))
                yield break;
            user.animation.Play(kCastClip, true, false, false);
            CharacterAnimation clip = user.animation.GetActiveAnimation();
            PlaySoundAfter(attackSound, attackSoundDelay);
            yield return StartCoroutine(WaitForFrame(clip, castFrame));
            foreach (BattleCharacter target in targets.ToArray())
                if (target)
                    target.AddStatusEffect(typeof(DefenseDownEffect), effectTurns, "");
            yield return StartCoroutine(WaitWhilePlaying(clip));
        }
    }
}
