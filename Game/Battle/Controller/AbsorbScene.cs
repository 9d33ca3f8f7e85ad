using System.Collections;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

namespace Battle
{
    // The victory scene of a boss battle: the defeated boss (the first of the scene's boss class in the
    // battle's starting roster) dissolves into particles that fly into a sign above the raised hand of the
    // party leader. The two other absorption scenes change the boss class, the time-out and the ends.
    public class AbsorbScene : VictoryScene
    {
        public const string kSignPrefab = "AbsorbSign";
        public const string kSignSprite = "absorb_sign";
        public const string kEffectsLayer = "Effects";
        // The leader's own reach-up clips, the ones a visitor's gift plays: he reaches up, holds, lowers.
        public const string kRaiseClip = "GiftReceive";
        public const string kHoldClip = "GiftHold";
        public const string kReleaseClip = "GiftLower";
        public const string kAmplitudeProperty = "positionAmplitude";
        public const float kPull = 0.05f; // seconds before the particles start to fly
        public static readonly Vector3 kSignOffset = new Vector3(0f, 56f, 0f);

        protected virtual System.Type BossClass() { return typeof(ChromaBC); }

        // Seconds after which the absorption ends even when particles never arrive.
        public virtual float AbsorbTimeout() { return 6.0f; }

        public static BattleCharacter FindFirst(BattleController controller, System.Type kind)
        {
            foreach (BattleCharacter enemy in controller.StartingEnemies)
                if (enemy && kind.IsInstanceOfType(enemy))
                    return enemy;
            return null;
        }

        protected virtual void StopBoss(BattleCharacter boss) { StopActive(boss); }

        protected static void StopActive(BattleCharacter character)
        {
            CharacterAnimation active = character && character.animation ? character.animation.GetActiveAnimation() : null;
            if (active)
                active.Stop(false);
        }

        protected virtual IEnumerator AfterAbsorption(BattleController controller) { yield break; }

        // A character that has left the stage is not waited for: back in the pool it holds its looping idle.
        public static IEnumerator WaitWhilePlaying(BattleCharacter character)
        {
            CharacterAnimation active = character && character.animation ? character.animation.GetActiveAnimation() : null;
            while (active && active.IsPlaying && character && character.gameObject.activeInHierarchy)
                yield return null;
        }

        public override IEnumerator Play(BattleController controller)
        {
            BattleCharacter boss = FindFirst(controller, BossClass());
            if (!boss)
            {
                Debug.LogWarning(GetType().Name + ": no " + BossClass().Name + " in the battle's roster; nothing to absorb");
                yield break;
            }
            // The last blow's boss is still falling when the battle is won: its defeat is cut short without
            // its end, which would take it off the stage, so it stays there until its exit removes it.
            boss.StopSequence(false);
            StopBoss(boss);
            yield return new WaitForSeconds(1.0f);
            BattleCharacter leader = controller.PartyCombatants.Count > 0 ? controller.PartyCombatants[0] : null;
            yield return controller.StartCoroutine(Absorb(controller, boss, leader, AbsorbTimeout(), GetType().Name, null));
            yield return controller.StartCoroutine(AfterAbsorption(controller));
        }

        // The absorption after the boss has been found and stopped: two flashes, the leader raises the sign,
        // the boss leaves as particles fly into the sign (at most timeout seconds), the leader lowers it.
        // bossStopped, when given, runs once the boss's clip has stopped. owner names the scene in the log.
        public static IEnumerator Absorb(BattleController controller, BattleCharacter boss, BattleCharacter leader,
                                         float timeout, string owner, System.Action bossStopped)
        {
            if (!boss)
            {
                Debug.LogWarning(owner + ": no boss to absorb");
                yield break;
            }
            CameraRig rig = CameraRig.GetInstance();
            ScreenFlash flash = rig ? rig.componentA : null;
            CameraShaker shaker = rig ? rig.componentB : null;
            if (flash)
                flash.Flash(0.25f, true);
            yield return new WaitForSeconds(0.25f);
            if (flash)
                flash.Flash(0.25f, true);
            yield return new WaitForSeconds(0.5f);
            CompAnimationController hands = leader ? leader.animation : null;
            if (hands)
            {
                hands.Play(kRaiseClip, false, true, false);
                hands.PlayQueued(kHoldClip, false, true);
            }
            yield return controller.StartCoroutine(WaitWhilePlaying(leader));
            ObjectPool pool = ObjectPool.GetInstance();
            sp2dBaseSprite sign = pool && pool.HasPrefab(kSignPrefab) ? pool.SpawnAs<sp2dBaseSprite>(kSignPrefab, false) : null;
            if (sign)
            {
                sign.transform.position = (leader ? leader.transform.position : Vector3.zero) + kSignOffset;
                sign.SetSpriteByName(kSignSprite);
                Renderer shown = sign.GetComponent<Renderer>();
                if (shown)
                    shown.sortingLayerName = kEffectsLayer;
                sign.gameObject.SetActive(true);
            }
            if (shaker)
            {
                shaker.StartShake(new Vector3(0.1f, 0.1f, 0f), true);
                Lerpwork.To(shaker, 1.0f, new LerpworkParams().Prop(kAmplitudeProperty, new Vector3(2f, 2f, 0f)));
            }
            boss.PlayExit();
            GameObject effect = boss.effectPrefabs != null ? boss.effectPrefabs.absorbEffect : null;
            ParticleAbsorber absorber = effect && pool ? pool.SpawnAs<ParticleAbsorber>(effect.name, false) : null;
            if (absorber)
            {
                absorber.transform.position = boss.GetCenter();
                absorber.gameObject.SetActive(true);
                controller.StartCoroutine(absorber.Absorb(sign ? sign.gameObject : null, kPull, timeout));
            }
            else
            {
                Debug.LogWarning(owner + ": " + boss.name + " has no absorb effect in the pool");
            }
            Debug.Log(owner + ": absorbing " + boss.name);
            yield return controller.StartCoroutine(WaitWhilePlaying(boss));
            if (bossStopped != null)
                bossStopped();
            if (shaker)
            {
                shaker.StartShake(new Vector3(6f, 6f, 0f), true);
                Lerpwork.To(shaker, 1.0f, new LerpworkParams().Prop(kAmplitudeProperty, new Vector3(1f, 1f, 0f)));
            }
            while (absorber && absorber.gameObject.activeSelf)
                yield return null;
            if (shaker)
                shaker.StopShake();
            yield return new WaitForSeconds(0.5f);
            if (sign)
                ObjectPool.DespawnStatic(sign.gameObject, false);
            if (hands)
                hands.Play(kReleaseClip, false, true, false);
            yield return controller.StartCoroutine(WaitWhilePlaying(leader));
            if (hands)
                hands.PlayDefault(true);
        }
    }
}
