using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // The colour shifter lobs a projectile that carries its own clip: it shows beside the user while the
    // user plays its lob clip, and from its own frame 78 flies for the rest of that clip to 5 below the
    // target. A target whose blocking is disabled gets no window and no star. An unblocked blow drains the
    // target at drainChance. The projectile joins the battle's depth sorting while it is out.
    public class LobbedProjectileAction : BattleAction
    {
        public const string kLobClip = "Lob";
        public const string kProjectilePrefab = "ChromaLobbedShard";
        const int kReleaseFrame = 78; // of the projectile's clip
        static readonly Vector3 kProjectileOffset = new Vector3(68f, 14f, 0f); // x along the user's facing
        static readonly Vector3 kLandingOffset = new Vector3(0f, -5f, 0f);

        public AudioClip attackSound;
        protected ChromaBC enemy;
        protected BattleCharacter target;
        protected CompositeAnimation projectile;
        protected TapStar tapStar;
        protected TargetMarker marker;
        public float power = 1.0f;
        public float drainChance = 1.0f;
        public int drainTurns = 3;
        public float attackSoundDelay; // seconds
        readonly RoomSortingEntry sorting = new RoomSortingEntry();

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            enemy = user as ChromaBC;
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            projectile = SpawnPooled<CompositeAnimation>(kProjectilePrefab);
            if (projectile && user)
            {
                float x = user.facingSource ? user.facingSource.facingVector.x : 1f;
                projectile.transform.position = user.transform.position +
                                                new Vector3(kProjectileOffset.x * x, kProjectileOffset.y, 0f);
            }
            TakeStarAndMarker(out tapStar, out marker);
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(enemy, "of the colour-shifting kind"))
                yield break;
            if (!user.animation || !user.animation.HasClip(kLobClip) || !projectile)
            {
                Debug.LogError("LobbedProjectileAction " + name + ": needs the user's " + kLobClip + " clip and a " +
                               kProjectilePrefab);
                yield break;
            }
            float flightEnd = ClipLength(projectile) / (projectile.speed > 0f ? projectile.speed : 1f);
            StartCue(flightEnd);
            ShowMarker(marker, target);
            user.animation.Play(kLobClip, false, true, false);
            projectile.gameObject.SetActive(true);
            projectile.PlayFromFrame(0);
            sorting.Join(controller, projectile);
            while (projectile.IsPlaying && projectile.currentFrame < kReleaseFrame)
                yield return null;
            PlaySoundAfter(attackSound, attackSoundDelay);
            LerpworkTween flight =
                Lerpwork.To(projectile.transform, Mathf.Max(0f, flightEnd - projectile.time),
                            new LerpworkParams().Prop("position", target.transform.position + kLandingOffset).Ease(EaseKind.Linear));
            if (!target.combatFlags.blockingDisabled)
            {
                IEnumerator window = ArrivalWindow(flight, target, tapStar);
                while (window.MoveNext())
                    yield return window.Current;
            }
            while (!flight.isComplete)
                yield return null;
            projectile.gameObject.SetActive(false);
            Attack(user, target, power, true, true);
            HideMarker(marker);
            if (!hitBlocked && NorvoEngine.Random.value <= drainChance)
                target.AddStatusEffect(typeof(OrangeDrainEffect), drainTurns, "");
        }

        protected override BattleCharacter GetHintTarget() { return target; }

        protected override void OnFinish()
        {
            sorting.Leave();
            GiveBack(ref projectile);
            GiveBack(ref tapStar);
            GiveBack(ref marker);
        }

        public CompositeAnimation GetProjectile() { return projectile; }
    }
}
