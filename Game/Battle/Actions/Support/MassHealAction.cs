using System.Collections;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // A cast on every target: at castFrame of the user's cast clip each target heals by healAmount (-1:
    // to full), in target order; the move ends with the clip.
    public class MassHealAction : BattleAction
    {
        public const string kCastClip = DefenseBreakCastAction.kCastClip;

        public AudioClip attackSound;
        public int castFrame = 28;
        public int healAmount = -1;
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
                    target.Heal(healAmount);
            yield return StartCoroutine(WaitWhilePlaying(clip));
        }
    }
}
