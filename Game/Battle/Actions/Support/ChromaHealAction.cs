using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // The colour shifter's heal of its first target: a pooled effect plays at the user while the user
    // casts; at kHealFrame of the cast clip the target gains healAmount HP.
    public class ChromaHealAction : BattleAction
    {
        public const string kCastClip = DefenseBreakCastAction.kCastClip;
        public const string kEffectPrefab = "ChromaHealEffect";
        public const int kHealFrame = 23;

        public AudioClip swingSound;
        public float swingDelay; // seconds
        public int healAmount;
        protected ChromaBC chromaUser;
        public CharacterAnimationController effect;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            chromaUser = user as ChromaBC;
            effect = SpawnPooled<CharacterAnimationController>(kEffectPrefab);
            if (effect && user)
                effect.transform.position = user.transform.position;
        }

        protected override void OnFinish()
        {
            DespawnPooled(effect);
            effect = null;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(chromaUser && chromaUser.animation && chromaUser.animation.HasClip(kCastClip),
                           "that shifts colour, with a cast clip"))
                yield break;
            BattleCharacter target = targets[0];
            chromaUser.animation.Play(kCastClip, true, false, false);
            CharacterAnimation clip = chromaUser.animation.GetActiveAnimation();
            PlaySoundAfter(swingSound, swingDelay);
            if (effect)
            {
                effect.gameObject.SetActive(true);
                effect.PlayDefault(true);
            }
            yield return StartCoroutine(WaitForFrame(clip, kHealFrame));
            target.Heal(healAmount);
            yield return StartCoroutine(WaitWhilePlaying(clip));
        }
    }
}
