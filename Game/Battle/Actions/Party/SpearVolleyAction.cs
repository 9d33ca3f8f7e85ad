using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // A party member's volley: the player turns the aimer with a finger on it and the user throws
    // spearCount spears along the aim, one each throwInterval seconds. A spear striking one of the targets
    // deals an unjudged hit and goes back to the pool; one that meets anybody else flies on. The volley
    // stops when the enemies are gone or the battle is over. The sequence runs on the battle controller.
    public class SpearVolleyAction : BattleAction
    {
        public const string kAimPrefab = "SpearAim";
        public const string kAimerPrefab = "TouchAimer";
        public const string kSpearPrefab = "VessaSpear";
        public const string kHitEffectPrefab = "SpearHit";
        public const string kPivotName = "Pivot";
        public const string kMuzzleName = "Muzzle";
        public const string kWindUpClip = "VolleyWindUp";
        public const string kHoldClip = "VolleyHold";
        public const int kReleaseFrame = 31; // the aim figure's frame that lets the spear go
        public const float kSpearRange = 500f;
        public const int kDrainTurns = 4;
        static readonly Vector3 kThrowShake = new Vector3(0.25f, 0.25f, 0f);
        const float kThrowShakeDamping = 1.025f;
        static readonly Vector3 kHitShake = new Vector3(2f, 2f, 0f);
        const float kHitShakeSeconds = 0.35f;
        const float kHitTilt = -23f; // degrees, times the struck character's facing x
        const float kDegreesPerRadian = 57.29578f;

        // The hit sound is the base's hitSound, which every unjudged hit plays.
        public AudioClip windUpSound, windDownSound, throwSound, aimSound;
        public CharacterAnimation aimObject;
        public TouchAimer aimer;
        public float power = 1.0f;
        public int spearCount = 3;
        public float throwInterval = 0.5f; // seconds
        public float spearSpeed = 500f;    // units per second
        public int abilityLevel;
        public int thrown;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            abilityLevel = user ? user.GetAbilityLevel(sourceAction) : 0;
            aimObject = SpawnPooled<CharacterAnimation>(kAimPrefab);
            aimer = SpawnPooled<TouchAimer>(kAimerPrefab);
            if (user && aimObject)
                aimObject.transform.position = user.transform.position;
            if (user && aimer)
                aimer.transform.position = user.transform.position;
            thrown = 0;
        }

        protected override void OnFinish()
        {
            GiveBack(ref aimObject);
            GiveBack(ref aimer);
        }

        protected override void UpdateTapTiming()
        {
            base.UpdateTapTiming();
            if (!aimer || !aimer.ready || !aimObject)
                return;
            Vector3 euler = aimObject.transform.localEulerAngles;
            aimObject.transform.localRotation = Quaternion.Euler(euler.x, euler.y, aimer.transform.localEulerAngles.z);
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(user && user.animation && controller && aimObject && aimer, "with clips, an aim figure and an aimer"))
                yield break;
            TintableAnimationController animation = user.animation;
            controller.StartCoroutine(aimer.BeginAim());
            animation.SetRepeat(false);
            if (animation.HasClip(kWindUpClip))
            {
                animation.Play(kWindUpClip, true, false, false);
                PlaySound(windUpSound);
                yield return StartCoroutine(WaitWhilePlaying(animation.GetActiveAnimation()));
            }
            if (animation.HasClip(kHoldClip))
                animation.Play(kHoldClip, true, false, false);
            aimObject.gameObject.SetActive(true);
            while (!aimer.ready)
                yield return null;
            PlaySound(aimSound);
            int n = spearCount;
            if (n >= 1)
            {
                yield return new WaitForSeconds(throwInterval);
                while (controller.Enemies.Count > 0 && !controller.BattleOver)
                {
                    yield return StartCoroutine(Throw());
                    if (--n <= 0)
                        break;
                    yield return new WaitForSeconds(throwInterval);
                }
            }

            controller.StartCoroutine(aimer.EndAim());
            aimObject.gameObject.SetActive(false);
            CompositeAnimation windDown = PlayBackwards(animation, kWindUpClip);
            PlaySound(windDownSound);
            yield return StartCoroutine(WaitWhilePlaying(windDown));
            if (windDown)
                windDown.reverse = false;
            animation.SetRepeat(true);
            animation.PlayDefault(true);
        }

        IEnumerator Throw()
        {
            CameraShaker shaker = StageShaker();
            if (shaker)
            {
                shaker.StartShake(kThrowShake, false);
                shaker.damping = kThrowShakeDamping;
            }
            aimObject.PlayFromFrame(0);
            PlaySound(throwSound);
            yield return StartCoroutine(WaitForFrame(aimObject, kReleaseFrame));
            if (shaker)
                shaker.StopShake();
            Transform pivot = Child(kPivotName);
            Transform muzzle = Child(kMuzzleName);
            VessaSpear spear = SpawnPooled<VessaSpear>(kSpearPrefab);
            if (spear)
            {
                spear.transform.position = muzzle.position;
                spear.Hit += OnSpearHit;
                spear.Finished += OnSpearFinished;
                Vector3 d = muzzle.position - pivot.position;
                spear.angle = Mathf.Atan2(d.y, d.x);
                spear.speed = spearSpeed;
                spear.range = kSpearRange;
                spear.transform.localRotation = Quaternion.Euler(0f, 0f, spear.angle * kDegreesPerRadian);
                spear.gameObject.SetActive(true);
                spear.SetFlying(true);
                ++thrown;
            }
            else
                Debug.LogError(GetType().Name + ": the object pool has no " + kSpearPrefab);
            yield return StartCoroutine(WaitWhilePlaying(aimObject));
        }

        Transform Child(string childName)
        {
            Transform child = aimObject.transform.Find(childName);
            return child ? child : aimObject.transform;
        }

        // Only the action's targets are struck. A struck spear stops at once, so it cannot reach another
        // character before the pool takes it back.
        public void OnSpearHit(BattleCharacter c, VessaSpear spear)
        {
            if (!c || targets == null || !targets.Contains(c))
                return;
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject effect = pool ? pool.Spawn(kHitEffectPrefab, false, c.transform.position, true) : null;
            if (effect)
            {
                float facing = c.facingSource ? c.facingSource.facingVector.x : 1f;
                effect.transform.localRotation = Quaternion.Euler(0f, 0f, kHitTilt * facing);
            }
            Attack(user, c, power + user.GetAbilityFloatBonus(sourceAction), false, false);
            if (abilityLevel >= 1)
                c.AddStatusEffect(typeof(OrangeDrainEffect), kDrainTurns, "");
            CameraShaker shaker = StageShaker();
            if (shaker)
                shaker.Shake(kHitShakeSeconds, kHitShake, true, 1f);
            if (spear)
            {
                spear.SetFlying(false);
                ObjectPool.DespawnStatic(spear.gameObject, false);
            }
            if (Fallen(c))
                c.ClearStatusEffects();
        }

        public void OnSpearFinished(VessaSpear spear)
        {
            spear.Hit -= OnSpearHit;
            spear.Finished -= OnSpearFinished;
        }
    }
}
