using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // The layered boss part aims and fires: its animation turns toward the target over aimFrames of its
    // aim clip, then a shot leaves its muzzle (its charge anchor) at projectileSpeed for the target's
    // centre while the part turns back by the clip's end. The window closes as the shot arrives.
    public class AimedShotAction : BattleAction
    {
        public const string kAimClip = "Aim";
        public const string kProjectilePrefab = "AimedShot";
        const float kDegreesPerRadian = 57.29578f;

        public AudioClip attackSound;
        protected BattleCharacter target;
        protected LayeredBC enemy;
        protected Transform projectile;
        protected TapStar tapStar;
        protected TargetMarker marker;
        public float power = 1.0f;
        public int aimFrames;
        public float projectileSpeed = 100f; // world units per second
        public float baseAngle;              // degrees: the part's drawn angle at rest

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            enemy = user as LayeredBC;
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            projectile = SpawnPooled<Transform>(kProjectilePrefab);
            TakeStarAndMarker(out tapStar, out marker);
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(enemy, "of the layered part kind"))
                yield break;
            CompositeAnimation aim = UserClip(kAimClip);
            if (!aim || !projectile || projectileSpeed <= 0f)
            {
                Debug.LogError("AimedShotAction " + name + ": needs the user's " + kAimClip + " clip, a " +
                               kProjectilePrefab + " and a positive projectileSpeed");
                yield break;
            }
            float f = aim.FrameDuration;
            ShowMarker(marker, target);
            user.animation.Play(kAimClip, false, true, false);
            CompositeAnimation aiming = user.animation.GetActiveAnimation();
            Transform turning = user.animation.transform;
            Quaternion rest = turning.localRotation;
            Vector3 euler = rest.eulerAngles;
            Vector3 gun = turning.position, at = target.transform.position;
            float a = Mathf.Atan2(gun.y - at.y, gun.x - at.x) * kDegreesPerRadian;
            Lerpwork.To(turning, aimFrames * f,
                        new LerpworkParams()
                            .Prop("localRotation", Quaternion.Euler(euler.x, euler.y, baseAngle - a))
                            .Ease(EaseKind.SineInOut));
            while (aiming && aiming.IsPlaying && aiming.currentFrame < aimFrames)
                yield return null;

            PlaySound(attackSound);
            Vector3 muzzle = enemy.chargeAnchor ? enemy.chargeAnchor.position : user.GetCenter();
            projectile.position = new Vector3(muzzle.x, muzzle.y, 0f);
            projectile.gameObject.SetActive(true);
            Vector3 hitPoint = target.GetCenter();
            LerpworkTween shot =
                Lerpwork.To(projectile, projectileSpeed, new LerpworkParams().Prop("position", hitPoint).SpeedBased());
            float left = aiming ? aiming.FrameCount * f - aiming.time : 0f;
            Lerpwork.To(turning, Mathf.Max(0f, left), new LerpworkParams().Prop("localRotation", rest).Ease(EaseKind.SineInOut));
            float travel = (hitPoint - projectile.position).magnitude / projectileSpeed;
            StartCue(travel);
            IEnumerator window = SpeedArrivalWindow(shot, travel, target, tapStar);
            while (window.MoveNext())
                yield return window.Current;
            Attack(user, target, power, true, true);
            HideMarker(marker);
            DespawnPooled(projectile);
            projectile = null;
            while (aiming && aiming.IsPlaying)
                yield return null;
        }

        protected override BattleCharacter GetHintTarget() { return target; }

        protected override void OnFinish()
        {
            GiveBack(ref projectile);
            GiveBack(ref tapStar);
            GiveBack(ref marker);
        }
    }
}
