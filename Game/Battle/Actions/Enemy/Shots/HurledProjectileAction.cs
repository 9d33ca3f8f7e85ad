using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // An enemy hurls a projectile at its first target: at releaseFrame of the user's hurl clip the
    // projectile leaves just in front of it, turned the user's way, and flies its flight clip at 1.5 times
    // its speed to 5 below the target; the window closes as it lands, the projectile plays its impact
    // clip and a second sound follows the blow. The projectile joins the battle's depth sorting while it
    // is out.
    public class HurledProjectileAction : BattleAction
    {
        public const string kHurlClip = "Hurl";
        public const string kProjectilePrefab = "HurledProjectile";
        public const string kFlightClip = "Flight";
        public const string kImpactClip = "Impact";
        const float kFlightSpeed = 1.5f;
        const float kReleaseBehind = -20f; // along the projectile's facing, from the user's front point
        static readonly Vector3 kLandingOffset = new Vector3(0f, -5f, 0f);

        public AudioClip attackSound;
        public AudioClip secondSound;
        protected BattleCharacter target;
        protected CompAnimationController projectile;
        protected CharacterFacing projectileFacing;
        protected TapStar tapStar;
        protected TargetMarker marker;
        public float power = 1.0f;
        public int releaseFrame;
        public float attackSoundDelay; // seconds
        public float secondSoundDelay; // seconds
        readonly RoomSortingEntry sorting = new RoomSortingEntry();

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            projectile = SpawnPooled<CompAnimationController>(kProjectilePrefab);
            projectileFacing = projectile ? projectile.GetComponent<CharacterFacing>() : null;
            TakeStarAndMarker(out tapStar, out marker);
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "with a hurl clip"))
                yield break;
            CompositeAnimation hurl = UserClip(kHurlClip);
            // A pooled projectile that never woke has not listed its clips yet.
            if (projectile && !projectile.HasClip(kFlightClip))
                projectile.BuildClipTable();
            CompClipEntry flight = projectile ? projectile.GetClip(kFlightClip) : null;
            if (!hurl || flight == null || !flight.animation)
            {
                Debug.LogError("HurledProjectileAction " + name + ": needs the user's " + kHurlClip + " clip and a " +
                               kProjectilePrefab + " with a " + kFlightClip + " clip");
                yield break;
            }
            float flightSeconds = ClipLength(flight.animation) / kFlightSpeed;
            StartCue(releaseFrame * hurl.FrameDuration + flightSeconds);
            ShowMarker(marker, target);
            user.animation.Play(kHurlClip, false, true, false);
            PlaySoundAfter(attackSound, attackSoundDelay);
            CompositeAnimation hurling = user.animation.GetActiveAnimation();
            while (hurling && hurling.IsPlaying && hurling.currentFrame < releaseFrame)
                yield return null;

            // Turned once awake: a facing that wakes takes its initial direction.
            projectile.gameObject.SetActive(true);
            Direction facing = user.facingSource ? user.facingSource.direction : Direction.Right;
            if (projectileFacing)
                projectileFacing.SetFacing(facing);
            float along = projectileFacing ? projectileFacing.facingVector.x : (facing == Direction.Left ? -1f : 1f);
            projectile.transform.position = user.GetStrikePosition() + new Vector3(kReleaseBehind * along, 0f, 0f);
            sorting.Join(controller, projectile);
            projectile.Play(kFlightClip, true, true, false);
            CompositeAnimation flying = projectile.CurrentClip != null ? projectile.CurrentClip.animation : null;
            if (flying)
                flying.speed = kFlightSpeed;
            IEnumerator window = Flight(projectile.transform, target.transform.position + kLandingOffset, flightSeconds,
                                        EaseKind.Linear, target, tapStar);
            while (window.MoveNext())
                yield return window.Current;
            // The flight is over when its clip stops or, for a clip authored to loop, starts over.
            float last = 0f;
            while (flying && flying.IsPlaying && flying.time >= last)
            {
                last = flying.time;
                yield return null;
            }
            if (flying)
                flying.speed = 1f;
            if (projectile.HasClip(kImpactClip))
                projectile.Play(kImpactClip, true, true, false);
            Attack(user, target, power, true, true);
            HideMarker(marker);
            PlaySoundAfter(secondSound, secondSoundDelay);
            while (hurling && hurling.IsPlaying)
                yield return null;
        }

        protected override BattleCharacter GetHintTarget() { return target; }

        protected override void OnFinish()
        {
            sorting.Leave();
            GiveBack(ref projectile);
            GiveBack(ref tapStar);
            GiveBack(ref marker);
            projectileFacing = null;
        }

        public CompAnimationController GetProjectile() { return projectile; }
    }
}
