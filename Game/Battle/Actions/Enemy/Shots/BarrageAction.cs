using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // The colour shifter opens fire, sends one shot per target, one firing clip each, and closes. Each shot
    // runs on the battle controller by itself, so shots may still fly when the sequence ends: it shows
    // beside the user (drawn flipped when the user faces left), plays its clip and from its frame 14 flies
    // for the rest of it to the target. A target whose blocking is disabled gets no window and no star.
    // An unblocked blow lowers the target's defense at drainChance; an impact shows on the target. The
    // shots share the action's one window and star; the hint lines go to the target whose window opened
    // last.
    public class BarrageAction : BattleAction
    {
        public const string kOpenClip = "BarrageOpen";
        public const string kFireClip = "BarrageFire";
        public const string kCloseClip = "BarrageClose";
        public const string kShotPrefab = "BarrageShot";
        public const string kImpactPrefab = "BarrageImpact";
        const int kFlightFrame = 14; // of the shot's clip
        static readonly Vector3 kShotOffset = new Vector3(60f, 60f, 0f); // x along the user's facing

        public AudioClip attackSound;
        protected ChromaBC enemy;
        protected TapStar tapStar;
        protected BattleCharacter currentTarget;
        public float power = 1.0f;
        public float drainChance = 1.0f;
        public int drainTurns = 3;
        public float attackSoundDelay; // seconds
        int shotsFlying;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            enemy = user as ChromaBC;
            tapStar = SpawnPooled<TapStar>(kTapStarPrefab);
            currentTarget = null;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(enemy, "of the colour-shifting kind"))
                yield break;
            if (!user.animation || !user.animation.HasClip(kFireClip))
            {
                Debug.LogError("BarrageAction " + name + ": the user has no " + kFireClip + " clip");
                yield break;
            }
            user.animation.SetRepeat(false);
            IEnumerator open = PlayToEnd(kOpenClip);
            while (open.MoveNext())
                yield return open.Current;
            foreach (BattleCharacter aimed in targets)
            {
                if (!aimed)
                    continue;
                user.animation.PlayAtFrame(kFireClip, 0, true);
                CompositeAnimation firing = user.animation.GetActiveAnimation();
                controller.StartCoroutine(Shoot(aimed));
                while (firing && firing.IsPlaying)
                    yield return null;
            }
            user.animation.SetRepeat(true);
            IEnumerator close = PlayToEnd(kCloseClip);
            while (close.MoveNext())
                yield return close.Current;
        }

        IEnumerator PlayToEnd(string clip)
        {
            if (!user.animation.HasClip(clip))
                yield break;
            user.animation.Play(clip, false, true, false);
            CompositeAnimation playing = user.animation.GetActiveAnimation();
            while (playing && playing.IsPlaying)
                yield return null;
        }

        // One shot at one target, on the battle controller.
        public IEnumerator Shoot(BattleCharacter aimed)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            TargetMarker marker = SpawnPooled<TargetMarker>(kMarkerPrefab);
            ShowMarker(marker, aimed);
            CompositeAnimation shot = SpawnPooled<CompositeAnimation>(kShotPrefab);
            if (!shot)
            {
                Debug.LogError("BarrageAction " + name + ": the pool holds no " + kShotPrefab);
                HideMarker(marker);
                yield break;
            }
            ++shotsFlying;
            bool facingLeft = user.facingSource && user.facingSource.direction == Direction.Left;
            float x = user.facingSource ? user.facingSource.facingVector.x : 1f;
            shot.transform.position = user.transform.position + new Vector3(kShotOffset.x * x, kShotOffset.y, 0f);
            Vector3 scale = shot.transform.localScale;
            shot.transform.localScale = new Vector3(facingLeft ? -Mathf.Abs(scale.x) : Mathf.Abs(scale.x), scale.y, scale.z);
            shot.gameObject.SetActive(true);
            shot.PlayFromFrame(0);
            float flightEnd = ClipLength(shot) / (shot.speed > 0f ? shot.speed : 1f);
            StartCue(flightEnd);
            PlaySoundAfter(attackSound, attackSoundDelay);
            while (shot.IsPlaying && shot.currentFrame < kFlightFrame)
                yield return null;
            LerpworkTween flight =
                Lerpwork.To(shot.transform, Mathf.Max(0f, flightEnd - shot.time),
                            new LerpworkParams().Prop("position", aimed.transform.position).Ease(EaseKind.Linear));
            if (!aimed.combatFlags.blockingDisabled)
            {
                currentTarget = aimed;
                IEnumerator window = ArrivalWindow(flight, aimed, tapStar);
                while (window.MoveNext())
                    yield return window.Current;
            }
            while (!flight.isComplete)
                yield return null;
            shot.transform.localScale = new Vector3(Mathf.Abs(shot.transform.localScale.x), shot.transform.localScale.y,
                                                    shot.transform.localScale.z);
            ObjectPool.DespawnStatic(shot.gameObject, false);
            --shotsFlying;
            Attack(user, aimed, power, true, true);
            HideMarker(marker);
            if (!hitBlocked && NorvoEngine.Random.value <= drainChance)
                aimed.AddStatusEffect(typeof(DefenseDownEffect), drainTurns, "");
            GameObject impact = pool ? pool.Spawn(kImpactPrefab, false, aimed.GetCenter(), false) : null;
            if (impact)
            {
                bool facingRight = user.facingSource && user.facingSource.direction == Direction.Right;
                impact.transform.rotation = Quaternion.Euler(0f, facingRight ? 120f : 210f, -90f);
                impact.SetActive(true);
            }
        }

        protected override void OnEarlyTap()
        {
            base.OnEarlyTap();
            HintAtCurrentTarget(kTooEarlyKey);
        }

        protected override void OnLateTap()
        {
            base.OnLateTap();
            HintAtCurrentTarget(kTooLateKey);
        }

        void HintAtCurrentTarget(string key)
        {
            if (currentTarget && currentTarget.combatFlags.canBlock)
                ShowTapHint(currentTarget, key);
            currentTarget = null;
        }

        protected override void OnFinish()
        {
            DespawnPooled(tapStar);
            tapStar = null;
            currentTarget = null;
        }

        public bool AreShotsFlying() { return shotsFlying > 0; }
        public BattleCharacter GetCurrentTarget() { return currentTarget; }
    }
}
