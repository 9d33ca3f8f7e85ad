using System.Collections;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // An enemy throws a pooled projectile at its first target. The projectile plays its own clip from the
    // start of the move, 43 ahead of the user and 54 up; when the user's throw clip reaches frame 41 it
    // flies (ease 1) for the frames its clip has left to the target's centre, behind a window that closes
    // as it arrives. An unblocked throw leaves the target unable to block for 2 turns unless noStatus.
    public class ProjectileThrowAction : PooledProjectileAction
    {
        public const string kThrowClip = "Throw";
        public const string kProjectilePrefab = "ThrownProjectile";
        const int kLaunchFrame = 41;      // of the user's throw clip
        const int kFlightFromFrame = 42;  // the cue counts the projectile's frames from here on
        static readonly Vector3 kHandOffset = new Vector3(43f, 54f, 0f); // x along the user's facing
        const int kNoBlockTurns = 2;

        public AudioClip impactSound;
        public bool noStatus;

        public ProjectileThrowAction() { power = 2.0f; }

        protected override string ProjectilePrefab() { return kProjectilePrefab; }

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "with a " + kThrowClip + " clip"))
                yield break;
            CompositeAnimation clip = ClipAndProjectile(kThrowClip);
            if (!clip)
                yield break;
            float f = projectile.FrameDuration;
            StartCue(kLaunchFrame * clip.FrameDuration + f * (projectile.FrameCount - kFlightFromFrame));
            ShowMarker(marker, target);
            user.animation.Play(kThrowClip, false, true, false);
            CompositeAnimation throwing = user.animation.GetActiveAnimation();
            PlaySoundAfter(throwSound, throwDelay);
            float facingX = user.facingSource ? user.facingSource.facingVector.x : 1f;
            Launch(user.transform.position + new Vector3(facingX * kHandOffset.x, kHandOffset.y, kHandOffset.z));
            IEnumerator wait = WaitForFrame(throwing, kLaunchFrame);
            while (wait.MoveNext())
                yield return wait.Current;
            IEnumerator window = FlyTo(target.GetCenter(), EaseKind.SineIn);
            while (window.MoveNext())
                yield return window.Current;
            Strike();
            PlaySound(impactSound);
            if (!hitBlocked && !noStatus)
                target.AddStatusEffect(typeof(NoBlockEffect), kNoBlockTurns, "");
            projectile.gameObject.SetActive(false);
        }
    }
}
