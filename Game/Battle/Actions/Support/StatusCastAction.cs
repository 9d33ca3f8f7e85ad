using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // A cast that poisons its first target: at castFrame of the user's cast clip a pooled effect plays
    // on the target, just in front of it, and the target is poisoned for `turns` turns; the move ends
    // with the user's clip.
    public class StatusCastAction : DefenseBreakCastAction
    {
        public const string kEffectPrefab = "StatusCastEffect";

        public GameObject effect;
        public CharacterAnimationController effectAnimation;

        public StatusCastAction() { castFrame = 10; }

        protected virtual string CastClip() { return kCastClip; }

        protected override void ApplyCast(BattleCharacter target) { target.AddStatusEffect(typeof(PoisonEffect), turns, ""); }

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            effectAnimation = SpawnPooled<CharacterAnimationController>(kEffectPrefab);
            effect = effectAnimation ? effectAnimation.gameObject : null;
        }

        protected override void OnFinish()
        {
            DespawnPooled(effectAnimation);
            effect = null;
            effectAnimation = null;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(user && user.animation, "with clips"))
                yield break;
            BattleCharacter target = targets[0];
            CharacterAnimation clip = PlayCastClip(user.animation, CastClip());
            yield return StartCoroutine(WaitForFrame(clip, castFrame));
            if (effectAnimation && target)
            {
                effect.transform.position = target.GetCenter();
                if (target.animation)
                    effectAnimation.SetSortingOrder(target.animation.GetSortingOrder() + 1);
                effect.SetActive(true);
                effectAnimation.PlayDefault(true);
            }
            if (target)
                ApplyCast(target);
            yield return StartCoroutine(WaitWhilePlaying(clip));
        }
    }
}
