using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // The spitting enemy (the shield kind, back in stance 0 first) spits a pooled projectile at its first
    // target: it appears at the user's strike position at frame 26 of the spit clip and flies from its own
    // frame 6 (ease 7) for the frames its clip has left to 2 below the target, behind a window that closes
    // as it arrives. The impact stands where the target's centre was at take-off, turned by the user's
    // facing; the move ends half a second after the blow.
    public class SpitProjectileAction : BattleAction
    {
        public const string kSpitClip = "Spit";
        public const string kProjectilePrefab = "SpitProjectile";
        public const string kImpactPrefab = "SpitImpact";
        const int kAppearFrame = 26; // of the user's spit clip
        const int kFlightFrame = 6;  // of the projectile's own clip
        static readonly Vector3 kArrivalOffset = new Vector3(0f, -2f, 0f);
        static readonly Vector3 kImpactTurnRight = new Vector3(0f, 120f, -90f); // degrees
        static readonly Vector3 kImpactTurnLeft = new Vector3(0f, 210f, -90f);
        const float kEndWait = 0.5f; // seconds

        public AudioClip throwSound;
        public float throwDelay; // seconds
        protected BattleCharacter target;
        protected CompositeAnimation projectile;
        protected TapStar tapStar;
        protected TargetMarker marker;
        public float power = 1.0f;
        protected ShieldStanceBC enemy;
        protected GameObject impact;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            enemy = user as ShieldStanceBC;
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            projectile = SpawnPooled<CompositeAnimation>(kProjectilePrefab);
            tapStar = SpawnPooled<TapStar>(kTapStarPrefab);
            marker = SpawnPooled<TargetMarker>(kMarkerPrefab);
            ObjectPool pool = ObjectPool.GetInstance();
            impact = pool ? pool.Spawn(kImpactPrefab, false, Vector3.zero, false) : null;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(enemy, "of the shield kind"))
                yield break;
            CompClipEntry clip = user.animation ? user.animation.GetClip(kSpitClip) : null;
            if (clip == null || !clip.animation || !projectile)
            {
                Debug.LogError(GetType().Name + " " + name + ": needs the user's " + kSpitClip + " clip and a pooled " +
                               kProjectilePrefab);
                yield break;
            }
            ClipLength(projectile);
            float f = projectile.FrameDuration;
            StartCue(kAppearFrame * clip.animation.FrameDuration + kFlightFrame * f +
                     f * (projectile.FrameCount - kFlightFrame));
            ShowMarker(marker, target);
            enemy.SetStance(0);
            user.animation.Play(kSpitClip, false, true, false);
            CompositeAnimation spitting = user.animation.GetActiveAnimation();
            PlaySoundAfter(throwSound, throwDelay);
            IEnumerator wait = WaitForFrame(spitting, kAppearFrame);
            while (wait.MoveNext())
                yield return wait.Current;
            projectile.transform.position = user.GetStrikePosition();
            projectile.gameObject.SetActive(true);
            projectile.PlayFromFrame(0);
            wait = WaitForFrame(projectile, kFlightFrame);
            while (wait.MoveNext())
                yield return wait.Current;
            Vector3 impactPoint = target.GetCenter();
            float flight = Mathf.Max(0, projectile.FrameCount - projectile.currentFrame) * f;
            IEnumerator window = Flight(projectile.transform, target.transform.position + kArrivalOffset, flight,
                                        EaseKind.CubicIn, target, tapStar);
            while (window.MoveNext())
                yield return window.Current;
            projectile.gameObject.SetActive(false);
            ShowImpact(impactPoint);
            Attack(user, target, power, true, true);
            if (marker)
                marker.Hide();
            yield return new WaitForSeconds(kEndWait);
        }

        void ShowImpact(Vector3 point)
        {
            if (!impact)
                return;
            bool right = user.facingSource && user.facingSource.direction == Direction.Right;
            impact.transform.position = point;
            impact.transform.eulerAngles = right ? kImpactTurnRight : kImpactTurnLeft;
            impact.SetActive(true);
        }

        protected override void OnEarlyTap()
        {
            base.OnEarlyTap();
            ShowTapHint(target, kTooEarlyKey);
        }

        protected override void OnLateTap()
        {
            base.OnLateTap();
            ShowTapHint(target, kTooLateKey);
        }

        protected override void OnFinish()
        {
            DespawnPooled(projectile);
            DespawnPooled(tapStar);
            DespawnPooled(marker);
            if (impact)
                ObjectPool.DespawnStatic(impact, false);
            projectile = null;
            tapStar = null;
            marker = null;
            impact = null;
        }

        public GameObject GetImpact() { return impact; }
    }
}
