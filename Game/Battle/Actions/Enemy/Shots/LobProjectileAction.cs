using System.Collections;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // An enemy lobs a pooled projectile at its first target: it appears at the user at frame 9 of the
    // throw clip, drawn with the user and mirrored when the user faces right, and flies from its own
    // flightStartFrame (ease 0) for the frames its clip has left to 2 below the target, behind a window
    // that closes as it lands. It is hidden as it strikes; an unblocked lob leaves the target unable to
    // block for 2 turns. The projectile joins the battle's depth sorting while it is out.
    public class LobProjectileAction : PooledProjectileAction
    {
        public const string kThrowClip = "Throw";
        public const string kProjectilePrefab = "LobbedProjectile";
        const int kAppearFrame = 9; // of the user's throw clip
        static readonly Vector3 kArrivalOffset = new Vector3(0f, -2f, 0f);
        const int kNoBlockTurns = 2;

        public AudioClip impactSound;
        public int flightStartFrame = 13; // of the projectile's own clip
        readonly RoomSortingEntry sorting = new RoomSortingEntry();

        protected override string ProjectilePrefab() { return kProjectilePrefab; }

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "with a " + kThrowClip + " clip"))
                yield break;
            CompositeAnimation clip = ClipAndProjectile(kThrowClip);
            if (!clip)
                yield break;
            float f = projectile.FrameDuration;
            // The flight starts at flightStartFrame and lasts the rest of the clip: the whole clip after frame 9.
            StartCue(kAppearFrame * clip.FrameDuration + flightStartFrame * f +
                     f * (projectile.FrameCount - flightStartFrame));
            ShowMarker(marker, target);
            user.animation.Play(kThrowClip, false, true, false);
            CompositeAnimation throwing = user.animation.GetActiveAnimation();
            PlaySoundAfter(throwSound, throwDelay);
            IEnumerator wait = WaitForFrame(throwing, kAppearFrame);
            while (wait.MoveNext())
                yield return wait.Current;
            Launch(user.transform.position);
            var drawn = projectile as CharacterAnimation;
            if (drawn)
            {
                drawn.SetFacingFlipped(user.facingSource && user.facingSource.direction == Direction.Right);
                if (user.animation)
                    drawn.SetSortingOrder(user.animation.GetSortingOrder());
            }
            sorting.Join(controller, projectile);
            wait = WaitForFrame(projectile, flightStartFrame);
            while (wait.MoveNext())
                yield return wait.Current;
            IEnumerator window = FlyTo(target.transform.position + kArrivalOffset, EaseKind.Linear);
            while (window.MoveNext())
                yield return window.Current;
            projectile.gameObject.SetActive(false);
            Strike();
            PlaySound(impactSound);
            if (!hitBlocked)
                target.AddStatusEffect(typeof(NoBlockEffect), kNoBlockTurns, "");
        }

        protected override void OnFinish()
        {
            sorting.Leave();
            base.OnFinish();
        }
    }
}
