using System;
using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // A curse on the first target: at castFrame of the user's cast clip a pooled effect takes hold at the
    // target's hit point, just in front of it, and the target drains (GreenDrainEffect) for effectTurns
    // turns; the move ends with the user's clip.
    public class DrainCurseAction : BattleAction
    {
        public const string kCastClip = DefenseBreakCastAction.kCastClip;
        public const string kEffectPrefab = "DrainCurseEffect";
        public const string kEffectLoopClip = "DrainLoop";

        protected BattleCharacter target;
        public GameObject effectObject;
        public CharacterAnimationController effectAnimation;
        public int castFrame = 10;
        public int effectTurns = 3;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            effectAnimation = SpawnPooled<CharacterAnimationController>(kEffectPrefab);
            effectObject = effectAnimation ? effectAnimation.gameObject : null;
            if (effectObject)
                effectObject.SetActive(false);
        }

        protected override void OnFinish()
        {
            if (effectObject)
                effectObject.SetActive(false);
            DespawnPooled(effectAnimation);
            effectObject = null;
            effectAnimation = null;
        }

        public override IEnumerator Perform() { return Curse(typeof(GreenDrainEffect), kEffectLoopClip, false); }

        // fromStart: the effect's clip restarts from frame 0 even when it is already playing.
        protected IEnumerator Curse(Type drain, string effectClip, bool fromStart)
        {
            if (!CheckMove(user && user.animation && user.animation.HasClip(kCastClip), "with a cast clip"))
                yield break;
            user.animation.Play(kCastClip, true, false, false);
            CharacterAnimation clip = user.animation.GetActiveAnimation();
            yield return StartCoroutine(WaitForFrame(clip, castFrame));
            if (effectObject)
            {
                effectObject.transform.position = target.GetCenter();
                effectAnimation.SetSortingOrder(EffectMarkerVisual.SortingOrderOf(target) + 1);
                effectObject.SetActive(true);
                if (effectAnimation.HasClip(effectClip))
                {
                    if (fromStart)
                        effectAnimation.PlayAtFrame(effectClip, 0, true);
                    else
                        effectAnimation.Play(effectClip, false, true, false);
                }
            }
            target.AddStatusEffect(drain, effectTurns, "");
            yield return StartCoroutine(WaitWhilePlaying(clip));
        }
    }
}
