using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // An enemy fires a shot at its first target at frame 23 of its shot clip, the charged clip when it is
    // a charging enemy with its flag set. The shot waits inactive 115 in front of the user, turns its
    // visual (its first child) toward the target and flies at projectileSpeed to the target's centre; the
    // window closes as it arrives and an impact shows on the target. The blow lowers the target's defense
    // at drainChance: only when unblocked, unless unblockedOnly is off.
    public class ChargedShotAction : BattleAction
    {
        public const string kShotClip = "Shot";
        public const string kChargedShotClip = "ChargedShot";
        const int kLaunchFrame = 23;
        const float kDegreesPerRadian = 57.29578f;
        const float kEndWait = 0.5f; // seconds after the blow
        static readonly Vector3 kProjectileOffset = new Vector3(115f, 0f, 0f); // x along the user's facing

        public GameObject projectilePrefab; // its name is the pool's
        public GameObject impactPrefab;     // its name is the pool's
        public AudioClip attackSound;
        protected ChargingEnemyBC enemy;
        protected BattleCharacter target;
        protected CharacterAnimation projectile;
        protected TapStar tapStar;
        protected TargetMarker marker;
        public float power = 1.0f;
        public float drainChance = 1.0f;
        public float spare = -0.5f; // authored with the move, read by no step of it
        public bool unblockedOnly = true;
        public int drainTurns = 3;
        public float projectileSpeed = 400f; // world units per second
        public float attackSoundDelay = 0.4f; // seconds
        readonly RoomSortingEntry sorting = new RoomSortingEntry();

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            enemy = user as ChargingEnemyBC;
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            projectile = projectilePrefab ? SpawnPooled<CharacterAnimation>(projectilePrefab.name) : null;
            if (projectile && user)
            {
                float x = user.facingSource ? user.facingSource.facingVector.x : 1f;
                projectile.transform.position = user.transform.position + new Vector3(kProjectileOffset.x * x, 0f, 0f);
            }
            TakeStarAndMarker(out tapStar, out marker);
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "with a shot clip"))
                yield break;
            string clipName = enemy && enemy.IsCharged() ? kChargedShotClip : kShotClip;
            CompositeAnimation clip = UserClip(clipName);
            if (!clip || !projectile || projectileSpeed <= 0f)
            {
                Debug.LogError("ChargedShotAction " + name + ": needs the user's " + clipName +
                               " clip, a pooled projectile and a positive projectileSpeed");
                yield break;
            }
            Transform visual = projectile.transform.childCount > 0 ? projectile.transform.GetChild(0) : projectile.transform;
            Vector3 aimPoint = target.GetCenter() - new Vector3(0f, visual == projectile.transform ? 0f : visual.localPosition.y, 0f);
            float travel = (aimPoint - projectile.transform.position).magnitude / projectileSpeed;
            StartCue(kLaunchFrame * clip.FrameDuration + travel);
            ShowMarker(marker, target);
            user.animation.Play(clipName, false, true, false);
            PlaySoundAfter(attackSound, attackSoundDelay);
            CompositeAnimation shooting = user.animation.GetActiveAnimation();
            while (shooting && shooting.IsPlaying && shooting.currentFrame < kLaunchFrame)
                yield return null;

            Vector3 hitPoint = target.GetCenter();
            if (visual != projectile.transform)
            {
                Vector3 at = visual.position;
                visual.localRotation =
                    Quaternion.Euler(0f, 0f, Mathf.Atan2(hitPoint.y - at.y, hitPoint.x - at.x) * kDegreesPerRadian);
            }
            CharacterAnimationController own = user.animation as CharacterAnimationController;
            if (own)
                projectile.ApplySortingOrder(own.sortingOrder);
            projectile.gameObject.SetActive(true);
            sorting.Join(controller, projectile);
            LerpworkTween flight =
                Lerpwork.To(projectile.transform, projectileSpeed, new LerpworkParams().Prop("position", aimPoint).SpeedBased());
            float flightSeconds = (aimPoint - projectile.transform.position).magnitude / projectileSpeed;
            IEnumerator window = SpeedArrivalWindow(flight, flightSeconds, target, tapStar);
            while (window.MoveNext())
                yield return window.Current;

            projectile.gameObject.SetActive(false);
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject impact = pool && impactPrefab ? pool.Spawn(impactPrefab.name, false, hitPoint, false) : null;
            if (impact)
            {
                bool facingRight = user.facingSource && user.facingSource.direction == Direction.Right;
                impact.transform.rotation = Quaternion.Euler(0f, facingRight ? 120f : 210f, -90f);
                impact.SetActive(true);
            }
            Attack(user, target, power, true, true);
            HideMarker(marker);
            if (NorvoEngine.Random.value <= drainChance && (!unblockedOnly || !hitBlocked))
                target.AddStatusEffect(typeof(DefenseDownEffect), drainTurns, "");
            yield return new WaitForSeconds(kEndWait);
        }

        protected override BattleCharacter GetHintTarget() { return target; }

        protected override void OnFinish()
        {
            sorting.Leave();
            GiveBack(ref projectile);
            GiveBack(ref tapStar);
            GiveBack(ref marker);
        }

        public CharacterAnimation GetProjectile() { return projectile; }
    }
}
