using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // The colour shifter heals its first target: a pooled effect plays at the user while it casts, and
    // at kHealFrame of the user's heal clip the target heals by healAmount (-1: to full).
    public class HealAllyAction : BattleAction
    {
        public const string kHealClip = DefenseBreakCastAction.kCastClip;
        public const string kEffectPrefab = "HealAllyCastEffect";
        public const int kHealFrame = 23;

        public AudioClip attackSound;
        protected ChromaBC enemy;
        protected BattleCharacter target;
        public CharacterAnimationController castEffect;
        public int healAmount = -1;
        public float attackSoundDelay; // seconds

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            enemy = user as ChromaBC;
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            castEffect = SpawnPooled<CharacterAnimationController>(kEffectPrefab);
            if (castEffect && user)
                castEffect.transform.position = user.transform.position;
        }

        protected override void OnFinish()
        {
            if (castEffect)
                castEffect.gameObject.SetActive(false);
            DespawnPooled(castEffect);
            castEffect = null;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(enemy && enemy.animation && enemy.animation.HasClip(kHealClip), "that shifts colour, with a heal clip"))
                yield break;
            enemy.animation.Play(kHealClip, true, false, false);
            CharacterAnimation clip = enemy.animation.GetActiveAnimation();
            PlaySoundAfter(attackSound, attackSoundDelay);
            if (castEffect)
            {
                castEffect.gameObject.SetActive(true);
                castEffect.PlayDefault(true);
            }
            yield return StartCoroutine(WaitForFrame(clip, kHealFrame));
            target.Heal(healAmount);
            yield return StartCoroutine(WaitWhilePlaying(clip));
        }
    }
}
