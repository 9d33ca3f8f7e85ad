using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using Persistence;
using TimelineAnimation;
using World;

namespace Battle
{
    // The juggler (the stance kind) throws count projectiles, the last first, at the targets in turn,
    // under a camera raised by 50 at zoom 0.8. Each flies on its own coroutine with its own defence window
    // and block star; the flights overlap and share the action's window, the last opened wins. A
    // catchable projectile (kind 0) that is blocked flies back to the juggler, which holds it; one that
    // hits, and a breaking one (kind 1) either way, bursts at the target. A target whose blocking is
    // disabled gets no window and no star, so nothing is caught from it. Frames are frames of the
    // projectile's own flight clip.
    public class VolleyThrowAction : BattleAction
    {
        public const string kThrowClip = "Throw";
        public static readonly string[] kProjectilePrefabs = {"JuggleBall", "JuggleBomb"}; // by kind
        public static readonly string[] kImpactPrefabs = {"JuggleBallImpact", "JuggleBombImpact"};
        public const int kCatchable = 0, kBreaking = 1;
        const int kReleaseFrame = 15;
        const int kReturnFrames = 25;
        static readonly Vector3 kCameraRaise = new Vector3(0f, 50f, 0f);
        const float kCameraZoom = 0.8f, kCameraSeconds = 1.6f, kCameraWait = 0.8f; // seconds
        const float kCameraBackSeconds = 0.5f, kCameraBackDelay = 0.25f; // seconds

        public AudioClip throwSound;
        public AudioClip missSound; // a catchable projectile that hits
        public AudioClip breakSound;
        public AudioClip blockSound; // a catchable projectile that is blocked
        public AudioClip flourishSound;
        protected StanceBC juggler;
        protected List<CompositeAnimation> projectiles = new List<CompositeAnimation>();
        protected TapStar tapStar;
        protected BattleCharacter blockingTarget;
        public float power = 1.0f;
        public int count = 3;
        public float throwPause; // seconds between throws

        readonly Dictionary<CompositeAnimation, int> kinds = new Dictionary<CompositeAnimation, int>();
        readonly List<GameObject> impacts = new List<GameObject>();
        readonly List<BattleCharacter> struck = new List<BattleCharacter>();

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            juggler = user as StanceBC;
            blockingTarget = null;
            struck.Clear();
            tapStar = SpawnPooled<TapStar>(kTapStarPrefab);
            for (int i = 0; i < count; ++i)
            {
                int kind = NorvoEngine.Random.value < 0.5f ? kCatchable : kBreaking;
                CompositeAnimation projectile = SpawnPooled<CompositeAnimation>(kProjectilePrefabs[kind]);
                if (!projectile)
                {
                    Debug.LogError("VolleyThrowAction " + name + ": the pool holds no " + kProjectilePrefabs[kind]);
                    continue;
                }
                projectiles.Add(projectile);
                kinds[projectile] = kind;
            }
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(juggler, "of the stance kind"))
                yield break;
            RaiseRig(kCameraRaise, kCameraZoom, kCameraSeconds, EaseKind.SineInOut);
            yield return new WaitForSeconds(kCameraWait);
            var flights = new CoroutineGroup();
            var thrown = new List<CompositeAnimation>(projectiles);
            // Counted down from the number of throws to 1: throw n takes projectile n - 1 to targets[n mod
            // their count], so that two targets under three throws are struck second, first, second.
            for (int n = thrown.Count; n >= 1; --n)
            {
                CompositeAnimation projectile = thrown[n - 1];
                if (user.animation)
                    user.animation.Play(kThrowClip, false, true, false);
                Launch(projectile);
                int frames = ClipFrames(projectile);
                float f = projectile.FrameDuration;
                StartCue(kReleaseFrame * f + f * (frames - kReleaseFrame - 1));
                BattleCharacter target = targets[n % targets.Count];
                IEnumerator flight = kinds[projectile] == kCatchable ? CatchableFlight(projectile, target)
                                                                      : BreakingFlight(projectile, target);
                flights.AddAndStart(flight, true, this);
                CompositeAnimation throwing = user.animation ? user.animation.GetActiveAnimation() : null;
                while (throwing && throwing.IsPlaying)
                    yield return null;
                if (throwPause > 0f)
                    yield return new WaitForSeconds(throwPause);
            }
            yield return StartCoroutine(flights.WaitAll());
            if (juggler.GetCreatedObjects().Count > 0)
            {
                juggler.SetStance(1, false);
                if (user.animation)
                    user.animation.Play(StanceShiftAction.kStanceClip, false, true, false);
                PlaySound(flourishSound);
            }
            MoveRigBack(kCameraBackSeconds, EaseKind.SineOut, kCameraBackDelay);
            yield return new WaitForSeconds(kCameraBackSeconds);
        }

        // At the user, in its facing, drawn among the battle's depth-sorted objects.
        void Launch(CompositeAnimation projectile)
        {
            projectile.transform.position = user.transform.position;
            projectile.gameObject.SetActive(true);
            CharacterFacing facing = projectile.GetComponent<CharacterFacing>();
            if (facing && user.facingSource)
                facing.SetFacing(user.facingSource.direction);
            Sortable sortable = projectile.GetComponent<Sortable>();
            BattleHud hud = controller ? controller.Hud : null;
            if (hud && sortable && !hud.registeredSortables.Contains(sortable))
                hud.registeredSortables.Add(sortable);
        }

        // The flight to the target and the blow as it arrives; true when the blow was blocked.
        IEnumerator Flight(CompositeAnimation projectile, BattleCharacter target)
        {
            projectile.PlayFromFrame(0);
            while (projectile.IsPlaying && projectile.currentFrame < kReleaseFrame)
                yield return null;
            PlaySound(throwSound);
            float left = Mathf.Max(0, ClipFrames(projectile) - 1 - projectile.currentFrame) * projectile.FrameDuration;
            var toTarget = new LerpworkParams().Prop("position", target.transform.position).Ease(EaseKind.Linear);
            LerpworkTween tween = Lerpwork.To(projectile.transform, left, toTarget);
            if (!target.combatFlags.impaired)
            {
                blockingTarget = target;
                IEnumerator window = ArrivalWindow(tween, target, tapStar);
                while (window.MoveNext())
                    yield return window.Current;
            }
            else
            {
                while (!tween.isComplete)
                    yield return null;
            }
            Attack(user, target, power, true, true);
            struck.Add(target);
        }

        IEnumerator BreakingFlight(CompositeAnimation projectile, BattleCharacter target)
        {
            for (IEnumerator flight = Flight(projectile, target); flight.MoveNext();)
                yield return flight.Current;
            bool blocked = hitBlocked;
            Burst(kBreaking, target);
            PlaySound(breakSound);
            projectile.gameObject.SetActive(false);
            if (!blocked)
                for (IEnumerator hint = LateHint(target); hint.MoveNext();)
                    yield return hint.Current;
        }

        IEnumerator CatchableFlight(CompositeAnimation projectile, BattleCharacter target)
        {
            for (IEnumerator flight = Flight(projectile, target); flight.MoveNext();)
                yield return flight.Current;
            if (!hitBlocked)
            {
                PlaySound(missSound);
                Burst(kCatchable, target);
                projectile.gameObject.SetActive(false);
                for (IEnumerator hint = LateHint(target); hint.MoveNext();)
                    yield return hint.Current;
                yield break;
            }
            PlaySound(blockSound);
            projectiles.Remove(projectile);
            juggler.AddCreatedObject(projectile.gameObject);
            Vector3 hold = juggler.GetHoldPosition(juggler.GetCreatedObjects().Count - 1);
            LerpworkTween back = Lerpwork.To(projectile.transform, kReturnFrames * projectile.FrameDuration,
                                             new LerpworkParams().Prop("position", hold).Ease(EaseKind.Linear));
            while (!back.isComplete)
                yield return null;
        }

        void Burst(int kind, BattleCharacter target)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            if (!pool || !pool.HasPrefab(kImpactPrefabs[kind]))
                return;
            GameObject impact = pool.Spawn(kImpactPrefabs[kind], true, target.GetCenter(), true);
            if (!impact)
                return;
            impacts.Add(impact);
            var clip = impact.GetComponent<CompositeAnimation>();
            if (clip)
                clip.PlayFromFrame(0);
        }

        // For CounterWindowLength after an unblocked blow a tap shows the too-late line over the target.
        IEnumerator LateHint(BattleCharacter target)
        {
            for (float left = CounterWindowLength; left > 0f; left -= Time.deltaTime)
            {
                yield return null;
                if (PointerWentDown())
                    ShowTapHint(target, kTooLateKey);
            }
        }

        protected override void OnEarlyTap()
        {
            base.OnEarlyTap();
            ShowTapHint(blockingTarget, kTooEarlyKey);
            blockingTarget = null;
        }

        protected override void OnLateTap()
        {
            base.OnLateTap();
            ShowTapHint(blockingTarget, kTooLateKey);
            blockingTarget = null;
        }

        // The juggler keeps what it caught; the rest goes back to the pool.
        protected override void OnFinish()
        {
            BattleHud hud = controller ? controller.Hud : null;
            foreach (CompositeAnimation projectile in projectiles)
            {
                Sortable sortable = projectile ? projectile.GetComponent<Sortable>() : null;
                if (hud && sortable)
                    hud.registeredSortables.Remove(sortable);
                DespawnPooled(projectile);
            }
            foreach (GameObject impact in impacts)
                if (impact)
                    ObjectPool.DespawnStatic(impact, false);
            DespawnPooled(tapStar);
            projectiles.Clear();
            kinds.Clear();
            impacts.Clear();
            tapStar = null;
            blockingTarget = null;
        }

        public List<CompositeAnimation> GetProjectiles() { return projectiles; }
        public int GetKind(CompositeAnimation projectile)
        {
            int kind;
            return kinds.TryGetValue(projectile, out kind) ? kind : -1;
        }
        public List<BattleCharacter> GetStruck() { return struck; }
        public TapStar GetTapStar() { return tapStar; }
    }
}
