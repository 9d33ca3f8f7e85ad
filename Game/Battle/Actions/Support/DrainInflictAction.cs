using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // A cast on the first target: at castFrame of the user's cast clip the target drains
    // (OrangeDrainEffect) for effectTurns turns when a roll of NorvoEngine.Random.value is at most
    // effectChance (so a chance of 0 still takes on a roll of exactly 0); the move ends with the clip.
    public class DrainInflictAction : BattleAction
    {
        public const string kCastClip = DefenseBreakCastAction.kCastClip;

        public AudioClip attackSound;
        protected BattleCharacter target;
        public int castFrame = 28;
        public float effectChance = 1.0f;
        public int effectTurns = 3;
        public float attackSoundDelay; // seconds

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            target = targets != null && targets.Count > 0 ? targets[0] : null;
        }

        public static bool Rolls(float roll, float chance) { return roll <= chance; }

        public override IEnumerator Perform()
        {
            if (!CheckMove(user && user.animation && user.animation.HasClip(kCastClip), "with a cast clip"))
                yield break;
            user.animation.Play(kCastClip, true, false, false);
            CharacterAnimation clip = user.animation.GetActiveAnimation();
            PlaySoundAfter(attackSound, attackSoundDelay);
            yield return StartCoroutine(WaitForFrame(clip, castFrame));
            if (Rolls(NorvoEngine.Random.value, effectChance))
                target.AddStatusEffect(typeof(OrangeDrainEffect), effectTurns, "");
            yield return StartCoroutine(WaitWhilePlaying(clip));
        }
    }
}
