using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // A heal of the first target: at castFrame of the user's cast clip a pooled heal effect (timeline and
    // particles) appears at the ally's hit point, just in front of it; at healFrame of the effect the
    // ally gains healAmount HP, once, and the move ends with the effect's clip.
    public class HealAllyEffectAction : BattleAction
    {
        public const string kCastClip = DefenseBreakCastAction.kCastClip;
        public const string kEffectPrefab = "HealAllyEffect";

        public AudioClip castSound;
        protected BattleCharacter ally;
        public GameObject healEffect;
        public ParticleSystem effectParticles;
        public CharacterAnimationController effectAnimation;
        public int healAmount = 10;
        public int castFrame = 10; // of the user's clip
        public int healFrame = 5;  // of the effect's clip

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            ally = targets != null && targets.Count > 0 ? targets[0] : null;
            effectAnimation = SpawnPooled<CharacterAnimationController>(kEffectPrefab);
            healEffect = effectAnimation ? effectAnimation.gameObject : null;
            effectParticles = healEffect ? healEffect.GetComponentInChildren<ParticleSystem>() : null;
            if (healEffect)
                healEffect.SetActive(false);
        }

        protected override void OnFinish()
        {
            DespawnPooled(effectAnimation);
            healEffect = null;
            effectAnimation = null;
            effectParticles = null;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(user && user.animation && user.animation.HasClip(kCastClip), "with a cast clip"))
                yield break;
            user.animation.Play(kCastClip, true, false, false);
            PlaySound(castSound);
            yield return StartCoroutine(WaitForFrame(user.animation.GetActiveAnimation(), castFrame));
            if (!effectAnimation)
            {
                Debug.LogError(GetType().Name + ": the object pool has no " + kEffectPrefab + "; the heal lands at once");
                ally.Heal(healAmount);
                yield break;
            }
            healEffect.transform.position = ally.GetCenter();
            int order = EffectMarkerVisual.SortingOrderOf(ally) + 1;
            effectAnimation.SetSortingOrder(order);
            ParticleSorting particlesOrder = effectParticles ? effectParticles.GetComponent<ParticleSorting>() : null;
            if (particlesOrder)
                particlesOrder.SetSortingOrder(order);
            healEffect.SetActive(true);
            effectAnimation.PlayDefault(true);
            CharacterAnimation effect = effectAnimation.GetActiveAnimation();
            yield return StartCoroutine(WaitForFrame(effect, healFrame));
            ally.Heal(healAmount);
            yield return StartCoroutine(WaitWhilePlaying(effect));
        }
    }
}
