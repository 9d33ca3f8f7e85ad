using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // An enemy throws a pooled projectile at its first target. The projectile plays its own clip from the
    // start of the move, 43 ahead of the user and 54 up; when the user's throw clip reaches frame 41 it
    // flies (ease 1) for the frames its clip has left to the target's centre, behind a window that closes
    // as it arrives. An unblocked throw leaves the target unable to block for 2 turns unless noStatus.
    public class ProjectileThrowAction : BattleAction
    {
        public const string kThrowClip = "Throw";
        public const string kProjectilePrefab = "ThrownProjectile";
        const int kLaunchFrame = 41;      // of the user's throw clip
        const int kFlightFromFrame = 42;  // the cue counts the projectile's frames from here on
        static readonly Vector3 kHandOffset = new Vector3(43f, 54f, 0f); // x along the user's facing
        const int kNoBlockTurns = 2;

        public AudioClip throwSound;
        public float throwDelay; // seconds
        public AudioClip impactSound;
        protected BattleCharacter target;
        protected CompositeAnimation projectile;
        protected TapStar tapStar;
        protected TargetMarker marker;
        public float power = 2.0f;
        public bool noStatus;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            projectile = SpawnPooled<CompositeAnimation>(kProjectilePrefab);
            tapStar = SpawnPooled<TapStar>(kTapStarPrefab);
            marker = SpawnPooled<TargetMarker>(kMarkerPrefab);
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "with a " + kThrowClip + " clip"))
                yield break;
            CompClipEntry clip = user.animation ? user.animation.GetClip(kThrowClip) : null;
            if (clip == null || !clip.animation || !projectile)
            {
                Debug.LogError(GetType().Name + " " + name + ": needs the user's " + kThrowClip + " clip and a pooled " +
                               kProjectilePrefab);
                yield break;
            }
            ClipLength(projectile);
            float f = projectile.FrameDuration;
            StartCue(kLaunchFrame * clip.animation.FrameDuration + f * (projectile.FrameCount - kFlightFromFrame));
            ShowMarker(marker, target);
            user.animation.Play(kThrowClip, false, true, false);
            CompositeAnimation throwing = user.animation.GetActiveAnimation();
            PlaySoundAfter(throwSound, throwDelay);
            float facingX = user.facingSource ? user.facingSource.facingVector.x : 1f;
            projectile.transform.position =
                user.transform.position + new Vector3(facingX * kHandOffset.x, kHandOffset.y, kHandOffset.z);
            projectile.gameObject.SetActive(true);
            projectile.PlayFromFrame(0);
            IEnumerator wait = WaitForFrame(throwing, kLaunchFrame);
            while (wait.MoveNext())
                yield return wait.Current;
            float flight = Mathf.Max(0, projectile.FrameCount - projectile.currentFrame) * f;
            IEnumerator window = Flight(projectile.transform, target.GetCenter(), flight, EaseKind.SineIn, target, tapStar);
            while (window.MoveNext())
                yield return window.Current;
            Attack(user, target, power, true, true);
            if (marker)
                marker.Hide();
            PlaySound(impactSound);
            if (!hitBlocked && !noStatus)
                target.AddStatusEffect(typeof(NoBlockEffect), kNoBlockTurns, "");
            projectile.gameObject.SetActive(false);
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
            projectile = null;
            tapStar = null;
            marker = null;
        }

        public CompositeAnimation GetProjectile() { return projectile; }
    }
}
