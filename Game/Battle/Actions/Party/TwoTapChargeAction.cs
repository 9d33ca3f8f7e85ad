using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // A party member's two-tap charge: two roving cursors are stopped by a tap each; two thrown objects
    // then fly to where they stopped. Each strikes the character its cursor caught, if that one still
    // stands, and sets off an elliptical shockwave that spares that character. Opens no tap window; the
    // sequence runs on the battle controller, the shockwaves on the action.
    public class TwoTapChargeAction : BattleAction
    {
        public const string kCursorPrefab = "TargetCursor";
        public const string kBombPrefabA = "ChargeBombA";
        public const string kBombPrefabB = "ChargeBombB";
        public const string kImpactPrefab = "ChargeImpact";
        public const string kRingPrefab = "BlastRing";
        public const string kWindUpClip = "ChargeWindUp";
        public const string kHoldClip = "ChargeHold";
        public const string kThrowClip = "ChargeThrow";
        public const int kPromptOverlay = 2; // the overlay that asks for a tap
        // The ellipse's vertical half-axis is the radius times this over blastBaseSize.
        public const float kBlastHeight = 42f;
        static readonly Vector3 kCursorOffset = new Vector3(120f, -26f, 0f); // x mirrored unless the enemies are right
        static readonly Vector3 kPromptPosition = new Vector3(-50f, 70f, 0f);
        static readonly Vector3 kBombOffsetA = new Vector3(28f, 37f, 0f); // x along the user's facing
        static readonly Vector3 kBombOffsetB = new Vector3(38f, 40f, 0f);
        static readonly Vector3 kImpactShake = new Vector3(4f, 4f, 0f);
        const float kFirstStopWait = 0.25f, kSecondStopWait = 0.75f;
        const float kFlightSeconds = 0.25f, kSecondFlightStart = 0.1f;
        const float kEndWait = 2.0f, kRingWait = 0.4f;
        const int kFlightEase = 7;

        public List<AudioClip> chargeSounds = new List<AudioClip>();
        public AudioClip releaseClip;
        public TargetCursor cursorA, cursorB;
        public GameObject bombA, bombB;
        public float impactPower = 1.5f;
        public float baseBlastRadius = 50f;
        public float blastDelay = 0.5f; // seconds
        public float blastPower = 0.5f;
        public float blastBaseSize = 59f; // the ring effect's radius at scale one
        public float releaseDelay;       // seconds
        public int abilityLevel;
        public float blastRadius;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            abilityLevel = user ? user.GetAbilityLevel(sourceAction) : 0;
            blastRadius = abilityLevel >= 1 ? baseBlastRadius * 1.5f : baseBlastRadius;
            cursorA = SpawnPooled<TargetCursor>(kCursorPrefab);
            cursorB = SpawnPooled<TargetCursor>(kCursorPrefab);
            bombA = SpawnObject(kBombPrefabA);
            bombB = SpawnObject(kBombPrefabB);
        }

        protected override void OnFinish()
        {
            DespawnPooled(cursorA);
            DespawnPooled(cursorB);
            cursorA = cursorB = null;
            bombA = bombB = null;
        }

        static GameObject SpawnObject(string prefab)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            return pool ? pool.Spawn(prefab, false, Vector3.zero, false) : null;
        }

        // Whether point lies within the shockwave's ellipse around centre (planar): the radius across,
        // radius x kBlastHeight / baseSize up and down, its edge point rounded to whole units as drawn.
        public static bool InBlast(Vector3 centre, Vector3 point, float radius, float baseSize)
        {
            float a = Mathf.Atan2(point.y - centre.y, point.x - centre.x);
            Vector2 edge = new Vector2(Mathf.Round(radius * Mathf.Cos(a)), Mathf.Round(radius * Mathf.Sin(a)) * kBlastHeight / baseSize);
            Vector2 offset = new Vector2(point.x - centre.x, point.y - centre.y);
            return offset.magnitude <= edge.magnitude;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(user && user.animation && controller && cursorA && cursorB, "with clips, two cursors in the pool"))
                yield break;
            TintableAnimationController animation = user.animation;
            animation.SetRepeat(false);
            if (animation.HasClip(kWindUpClip))
            {
                animation.Play(kWindUpClip, true, false, false);
                CompositeAnimation windUp = animation.GetActiveAnimation();
                if (animation.HasClip(kHoldClip))
                    animation.PlayQueued(kHoldClip, false, false);
                yield return StartCoroutine(WaitWhilePlaying(windUp));
            }

            List<BattleCharacter> party = controller.PartyCombatants;
            BattleCharacter leader = party.Count > 0 && party[0] ? party[0] : user;
            BattleSetup setup = controller.Encounter;
            Vector3 offset = kCursorOffset;
            if (setup != null && setup.layout != BattleSetup.kLayoutLeft)
                offset.x = -offset.x;
            cursorA.transform.position = leader.transform.position + offset;
            cursorA.gameObject.SetActive(true);
            cursorA.Run();
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            if (presenter)
                presenter.ShowEffectA(kPromptOverlay, kPromptPosition, HudRootTransform(), 0, "");
            do
                yield return null;
            while (!PointerWentDown());
            if (presenter)
                presenter.HideEffectA();
            cursorA.Stop();
            yield return new WaitForSeconds(kFirstStopWait);

            cursorB.transform.position = cursorA.transform.position;
            cursorB.gameObject.SetActive(true);
            cursorB.Run();
            do
                yield return null;
            while (!PointerWentDown());
            cursorB.Stop();
            yield return new WaitForSeconds(kSecondStopWait);

            foreach (AudioClip clip in chargeSounds)
                PlaySound(clip);
            float facing = user.facingSource && user.facingSource.facingVector.x < 0f ? -1f : 1f;
            PlaceBomb(bombA, kBombOffsetA, facing);
            PlaceBomb(bombB, kBombOffsetB, facing);
            if (animation.HasClip(kThrowClip))
                animation.Play(kThrowClip, true, false, false);
            animation.SetRepeat(true);

            var flights = new LerpworkSequence();
            AddFlight(flights, 0f, bombA, cursorA);
            AddFlight(flights, kSecondFlightStart, bombB, cursorB);
            cursorA.gameObject.SetActive(false);
            cursorB.gameObject.SetActive(false);
            if (flights.duration > 0f)
            {
                flights.Play();
                while (!flights.isComplete && !flights.isDestroyed)
                    yield return null;
            }
            PlaySoundAfter(releaseClip, releaseDelay);
            yield return new WaitForSeconds(kEndWait);
        }

        void PlaceBomb(GameObject bomb, Vector3 offset, float facing)
        {
            if (!bomb)
                return;
            bomb.transform.position = user.transform.position + new Vector3(facing * offset.x, offset.y, offset.z);
            Vector3 scale = bomb.transform.localScale;
            bomb.transform.localScale = new Vector3(Mathf.Abs(scale.x) * facing, scale.y, scale.z);
            bomb.SetActive(true);
        }

        // The cursor's point and catch are read now: the cursor is put away before the flight lands.
        void AddFlight(LerpworkSequence flights, float at, GameObject bomb, TargetCursor cursor)
        {
            if (!bomb)
                return;
            Vector3 to = cursor.mover ? cursor.mover.position : cursor.transform.position;
            BattleCharacter caught = cursor.GetTarget();
            flights.Insert(at, Lerpwork.To(bomb.transform, kFlightSeconds,
                                           new LerpworkParams()
                                               .Prop("position", to)
                                               .Ease((EaseKind)kFlightEase)
                                               .OnComplete(() => OnArrival(bomb, caught))));
        }

        // The thrown object's own arrival is its return to the pool.
        public void OnArrival(GameObject bomb, BattleCharacter caught)
        {
            Vector3 at = bomb ? bomb.transform.position : Vector3.zero;
            if (bomb)
                ObjectPool.DespawnStatic(bomb, false);
            GameObject impact = SpawnEffect(kImpactPrefab, at, Vector3.one);
            if (caught && !Fallen(caught))
            {
                if (impact)
                    impact.transform.localScale = new Vector3(2f, 2f, 1f);
                Attack(user, caught, impactPower, false, false);
                if (Fallen(caught))
                    caught.ClearStatusEffects();
            }
            StartCoroutine(Shockwave(at, caught));
            CameraShaker shaker = StageShaker();
            if (shaker)
                shaker.Shake(1.0f, kImpactShake, true, 1.0f);
        }

        public IEnumerator Shockwave(Vector3 centre, BattleCharacter spared)
        {
            yield return new WaitForSeconds(kRingWait);
            float ring = blastRadius / blastBaseSize;
            SpawnEffect(kRingPrefab, centre, new Vector3(ring, ring, 1f));
            yield return new WaitForSeconds(blastDelay);
            if (!controller)
                yield break;
            var battlers = new List<BattleCharacter>(controller.PartyCombatants);
            battlers.AddRange(controller.Enemies);
            for (int i = battlers.Count - 1; i >= 0; --i)
            {
                BattleCharacter battler = battlers[i];
                if (!battler || battler == spared || !InBlast(centre, battler.transform.position, blastRadius, blastBaseSize))
                    continue;
                if (!targets.Contains(battler) && battler.combatFlags.modeB)
                    continue;
                Attack(user, battler, blastPower, false, false);
                SpawnEffect(kImpactPrefab, battler.GetCenter(), Vector3.one);
                if (Fallen(battler))
                    battler.ClearStatusEffects();
            }
        }

        static GameObject SpawnEffect(string prefab, Vector3 at, Vector3 scale)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject effect = pool ? pool.Spawn(prefab, false, at, false) : null;
            if (!effect)
                return null;
            effect.transform.localScale = scale;
            effect.SetActive(true);
            CompositeAnimation clip = effect.GetComponent<CompositeAnimation>();
            if (clip)
                clip.PlayFromFrame(0);
            return effect;
        }
    }
}
