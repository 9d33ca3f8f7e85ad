using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // An enemy lobs a pooled projectile at its first target: it appears at the user at frame 9 of the
    // throw clip, drawn with the user and mirrored when the user faces right, and flies from its own
    // flightStartFrame (ease 0) for the frames its clip has left to 2 below the target, behind a window
    // that closes as it lands. It is hidden as it strikes; an unblocked lob leaves the target unable to
    // block for 2 turns.
    public class LobProjectileAction : BattleAction
    {
        public const string kThrowClip = "Throw";
        public const string kProjectilePrefab = "LobbedProjectile";
        const int kAppearFrame = 9; // of the user's throw clip
        static readonly Vector3 kArrivalOffset = new Vector3(0f, -2f, 0f);
        const int kNoBlockTurns = 2;

        public AudioClip throwSound;
        public float throwDelay; // seconds
        public AudioClip impactSound;
        protected BattleCharacter target;
        protected CompositeAnimation projectile;
        protected TapStar tapStar;
        protected TargetMarker marker;
        public float power = 1.0f;
        public int flightStartFrame = 13; // of the projectile's own clip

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
            // The flight starts at flightStartFrame and lasts the rest of the clip: the whole clip after frame 9.
            StartCue(kAppearFrame * clip.animation.FrameDuration + flightStartFrame * f +
                     f * (projectile.FrameCount - flightStartFrame));
            ShowMarker(marker, target);
            user.animation.Play(kThrowClip, false, true, false);
            CompositeAnimation throwing = user.animation.GetActiveAnimation();
            PlaySoundAfter(throwSound, throwDelay);
            IEnumerator wait = WaitForFrame(throwing, kAppearFrame);
            while (wait.MoveNext())
                yield return wait.Current;
            projectile.transform.position = user.transform.position;
            projectile.gameObject.SetActive(true);
            projectile.PlayFromFrame(0);
            var drawn = projectile as CharacterAnimation;
            if (drawn)
            {
                drawn.SetFacingFlipped(user.facingSource && user.facingSource.direction == Direction.Right);
                if (user.animation)
                    drawn.SetSortingOrder(user.animation.GetSortingOrder());
            }
            wait = WaitForFrame(projectile, flightStartFrame);
            while (wait.MoveNext())
                yield return wait.Current;
            float flight = Mathf.Max(0, projectile.FrameCount - projectile.currentFrame) * f;
            IEnumerator window = Flight(projectile.transform, target.transform.position + kArrivalOffset, flight,
                                        EaseKind.Linear, target, tapStar);
            while (window.MoveNext())
                yield return window.Current;
            projectile.gameObject.SetActive(false);
            Attack(user, target, power, true, true);
            if (marker)
                marker.Hide();
            PlaySound(impactSound);
            if (!hitBlocked)
                target.AddStatusEffect(typeof(NoBlockEffect), kNoBlockTurns, "");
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
