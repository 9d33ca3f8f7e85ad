using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // The thrown volley: while the charge clip plays the camera shakes on and on; then a launcher and an
    // aimer stand beside the user, the launcher turning with the aimer while the player holds it, and on
    // release spearCount spears fly one after another, every spearInterval seconds, at spearSpeed units
    // per second along the aim. Each spear strikes every character of the other side it passes once;
    // from ability level 1 a strike also burns for 4 turns.
    public class SpearVolleyAbility : BattleAction
    {
        public const string kChargeClip = "SpearCharge";
        public const string kThrowClip = "SpearThrow";
        public const string kLauncherPrefab = "SpearLauncher";
        public const string kAimerPrefab = "SpearAimer";
        public const string kSpearPrefab = "Spear";
        public const string kImpactPrefab = "SpearImpact";
        public const int kShakeStopFrame = 31;
        public const int kBurnTurns = 4;
        public const float kSpearRange = 600f; // units, past the far edge of the battle
        static readonly Vector3 kLauncherOffset = new Vector3(20.8f, 18.3f, 0f); // x toward the facing side
        static readonly Vector3 kChargeShake = new Vector3(0.25f, 0.25f, 0f);
        static readonly Vector3 kStrikeShake = new Vector3(2f, 2f, 0f);
        const float kStrikeShakeSeconds = 0.35f;
        const float kDegreesToRadians = 0.017453292f;

        public float power = 1f;
        public int spearCount = 3;
        public float spearInterval = 0.5f;
        public float spearSpeed = 500f;
        Transform launcher;
        TouchAimer aimer;
        readonly List<VessaSpear> flying = new List<VessaSpear>();
        int thrown;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            launcher = SpawnPooled<Transform>(kLauncherPrefab);
            aimer = SpawnPooled<TouchAimer>(kAimerPrefab);
            thrown = 0;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(user && user.animation && aimer, "with clips, an aimer in the pool"))
                yield break;
            user.animation.SetRepeat(false);
            CameraRig rig = CameraRig.GetInstance();
            CameraShaker shaker = rig ? rig.componentB : null;
            if (user.animation.HasClip(kChargeClip))
            {
                user.animation.Play(kChargeClip, false, true, false);
                CharacterAnimation charge = user.animation.GetActiveAnimation();
                if (shaker)
                    shaker.StartShake(kChargeShake, true);
                while (charge && charge.IsPlaying && charge.currentFrame < kShakeStopFrame)
                    yield return null;
                if (shaker)
                    shaker.StopShake();
            }
            bool left = user.facingSource && user.facingSource.direction == Direction.Left;
            Vector3 offset = new Vector3(left ? -kLauncherOffset.x : kLauncherOffset.x, kLauncherOffset.y, 0f);
            Vector3 at = user.transform.position + offset;
            if (launcher)
            {
                launcher.position = at;
                launcher.gameObject.SetActive(true);
            }
            aimer.transform.position = at;
            aimer.SetFacingFlipped(left);
            yield return controller.StartCoroutine(aimer.BeginAim());
            while (!aimer.IsReady())
                yield return null;
            while (aimer.IsReady())
            {
                if (launcher)
                    launcher.rotation = aimer.transform.rotation;
                yield return null;
            }
            float aim = aimer.transform.eulerAngles.z * kDegreesToRadians;
            if (left)
                aim = 3.14159265f - aim;
            if (user.animation.HasClip(kThrowClip))
                user.animation.Play(kThrowClip, false, true, false);
            for (int i = 0; i < spearCount; ++i)
            {
                if (i > 0)
                    yield return new WaitForSeconds(spearInterval);
                Throw(at, aim);
            }
            while (flying.Count > 0)
                yield return null;
            yield return controller.StartCoroutine(aimer.EndAim());
            user.animation.SetRepeat(true);
            user.animation.PlayDefault(true);
        }

        void Throw(Vector3 from, float angle)
        {
            VessaSpear spear = SpawnPooled<VessaSpear>(kSpearPrefab);
            if (!spear)
            {
                Debug.LogError("SpearVolleyAbility " + name + ": the object pool has no " + kSpearPrefab);
                return;
            }
            ++thrown;
            spear.transform.position = from;
            spear.transform.rotation = Quaternion.Euler(0f, 0f, angle / kDegreesToRadians);
            spear.angle = angle;
            spear.speed = spearSpeed;
            spear.range = kSpearRange;
            spear.CharacterHit += OnSpearHit;
            spear.Finished += OnSpearFinished;
            flying.Add(spear);
            spear.gameObject.SetActive(true);
            spear.SetFlying(true);
        }

        void OnSpearHit(BattleCharacter struck)
        {
            if (!struck || struck.IsEnemy() == user.IsEnemy())
                return;
            ObjectPool pool = ObjectPool.GetInstance();
            if (pool && pool.HasPrefab(kImpactPrefab))
                pool.Spawn(kImpactPrefab, false, struck.GetCenter(), true);
            Attack(user, struck, power + user.GetAbilityFloatBonus(sourceAction), false, false);
            if (user.GetAbilityLevel(sourceAction) >= 1)
                struck.AddStatusEffect(typeof(BurnEffect), kBurnTurns, "");
            ShakeCamera(kStrikeShakeSeconds, kStrikeShake);
            if (struck.stats && struck.stats.values.currentHP == 0)
                struck.Defeat();
        }

        void OnSpearFinished(VessaSpear spear)
        {
            spear.CharacterHit -= OnSpearHit;
            spear.Finished -= OnSpearFinished;
            flying.Remove(spear);
            ObjectPool.DespawnStatic(spear.gameObject, false);
        }

        protected override void OnFinish()
        {
            foreach (VessaSpear spear in flying.ToArray())
                if (spear)
                    spear.gameObject.SetActive(false);
            flying.Clear();
            GiveBack(ref launcher);
            GiveBack(ref aimer);
        }

        public int GetThrownCount() { return thrown; }
        public TouchAimer GetAimer() { return aimer; }
    }
}
