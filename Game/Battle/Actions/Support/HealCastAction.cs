using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // A heal on the first target: at castFrame of the user's cast clip a pooled heal effect plays on the
    // target, just in front of it; at effectFrame of the effect the target gains healAmount HP, and the
    // move ends with the effect's one play (its controller does not start it over while the move waits;
    // the pooled effect gets its repeat back when the move finishes).
    public class HealCastAction : BattleAction
    {
        public const string kCastClip = DefenseBreakCastAction.kCastClip;
        public const string kEffectPrefab = "HealEffect";

        public AudioClip swingSound;
        public Transform healEffect;
        public CharacterAnimationController effectAnimation;
        public CharacterAnimation effectTimeline;
        public int healAmount = 10;
        public int castFrame = 10;
        public int effectFrame = 5;
        bool effectRepeat = true;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            effectAnimation = SpawnPooled<CharacterAnimationController>(kEffectPrefab);
            healEffect = effectAnimation ? effectAnimation.transform : null;
            effectTimeline = null;
            if (healEffect)
                healEffect.gameObject.SetActive(false);
        }

        protected override void OnFinish()
        {
            if (effectAnimation)
                effectAnimation.SetRepeat(effectRepeat);
            DespawnPooled(effectAnimation);
            healEffect = null;
            effectAnimation = null;
            effectTimeline = null;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(user && user.animation && user.animation.HasClip(kCastClip), "with a cast clip"))
                yield break;
            BattleCharacter target = targets[0];
            user.animation.Play(kCastClip, true, false, false);
            CharacterAnimation clip = user.animation.GetActiveAnimation();
            PlaySound(swingSound);
            yield return StartCoroutine(WaitForFrame(clip, castFrame));
            if (!effectAnimation)
            {
                Debug.LogError(GetType().Name + ": the object pool has no " + kEffectPrefab + "; the heal lands at once");
                target.Heal(healAmount);
                yield break;
            }
            healEffect.position = target.GetCenter();
            if (target.animation)
                effectAnimation.SetSortingOrder(target.animation.GetSortingOrder() + 1);
            healEffect.gameObject.SetActive(true);
            effectRepeat = effectAnimation.GetRepeat();
            effectAnimation.SetRepeat(false);
            effectAnimation.PlayDefault(true);
            effectTimeline = effectAnimation.GetActiveAnimation();
            yield return StartCoroutine(WaitForFrame(effectTimeline, effectFrame));
            target.Heal(healAmount);
            yield return StartCoroutine(WaitWhilePlaying(effectTimeline));
        }
    }
}
