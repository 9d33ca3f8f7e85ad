using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // The colour shifter throws an orb: it shows beside the user, and at frame 47 of the throw clip flies
    // for 10 of its own frames to the target's centre. A target whose blocking is disabled gets no window
    // and no star, and the blow is judged as it stands. An unblocked blow takes the target's blocking
    // away at drainChance, for drainTurns + 1 turns.
    public class OrbThrowAction : BattleAction
    {
        public const string kThrowClip = "OrbThrow";
        public const string kOrbPrefab = "Orb";
        const int kReleaseFrame = 47;
        const int kFlightFrames = 10; // of the orb's own clip
        static readonly Vector3 kOrbOffset = new Vector3(118f, 52f, 0f); // x along the user's facing

        public AudioClip attackSound;
        protected ChromaBC enemy;
        protected BattleCharacter target;
        protected CompositeAnimation projectile;
        protected TapStar tapStar;
        protected TargetMarker marker;
        public float power = 1.0f;
        public float drainChance = 1.0f;
        public int drainTurns = 2;
        public float attackSoundDelay; // seconds

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            enemy = user as ChromaBC;
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            projectile = SpawnPooled<CompositeAnimation>(kOrbPrefab);
            if (projectile && user)
                projectile.transform.position = user.transform.position + FacingOffset(user, kOrbOffset);
            TakeStarAndMarker(out tapStar, out marker);
        }

        // offset with its x along the user's facing.
        protected static Vector3 FacingOffset(BattleCharacter user, Vector3 offset)
        {
            float x = user.facingSource ? user.facingSource.facingVector.x : 1f;
            return new Vector3(offset.x * x, offset.y, offset.z);
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(enemy, "of the colour-shifting kind"))
                yield break;
            CompositeAnimation clip = UserClip(kThrowClip);
            if (!clip || !projectile)
            {
                Debug.LogError("OrbThrowAction " + name + ": needs the user's " + kThrowClip + " clip and an " + kOrbPrefab);
                yield break;
            }
            ClipLength(projectile);
            float orbFrame = projectile.FrameDuration;
            StartCue(kReleaseFrame * clip.FrameDuration + kFlightFrames * orbFrame);
            ShowMarker(marker, target);
            user.animation.Play(kThrowClip, false, true, false);
            PlaySoundAfter(attackSound, attackSoundDelay);
            projectile.gameObject.SetActive(true);
            projectile.PlayFromFrame(0);
            CompositeAnimation throwing = user.animation.GetActiveAnimation();
            while (throwing && throwing.IsPlaying && throwing.currentFrame < kReleaseFrame)
                yield return null;
            LerpworkTween flight = Lerpwork.To(projectile.transform, kFlightFrames * orbFrame,
                                               new LerpworkParams().Prop("position", target.GetCenter()).Ease(EaseKind.Linear));
            if (!target.combatFlags.blockingDisabled)
            {
                IEnumerator window = ArrivalWindow(flight, target, tapStar);
                while (window.MoveNext())
                    yield return window.Current;
            }
            while (!flight.isComplete)
                yield return null;
            Attack(user, target, power, true, true);
            projectile.gameObject.SetActive(false);
            HideMarker(marker);
            if (!hitBlocked && NorvoEngine.Random.value <= drainChance)
                target.AddStatusEffect(typeof(NoBlockEffect), drainTurns + 1, "");
            while (throwing && throwing.IsPlaying)
                yield return null;
        }

        protected override BattleCharacter GetHintTarget() { return target; }

        protected override void OnFinish()
        {
            GiveBack(ref projectile);
            GiveBack(ref tapStar);
            GiveBack(ref marker);
        }

        public CompositeAnimation GetProjectile() { return projectile; }
    }
}
