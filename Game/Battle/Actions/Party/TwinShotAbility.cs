using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // A party member's two aimed shots: two HUD needles, each stopped by a tap, aim two pooled shots that
    // fly out from beside the user. A shot that touches an enemy strikes it (unblockable) and, after a
    // moment, rebounds onto the other target nearest ahead of it with reboundPower.
    public class TwinShotAbility : BattleAction
    {
        public const string kWindUpClip = "WindUp";
        public const string kWidgetPrefab = "AimingWidget";
        public const string kShotPrefab = "TwinShot";
        public const string kHitEffectPrefab = "ShotHit";
        public const string kHintKey = "TapToAim";
        const int kHintType = 7;
        const float kBetweenWidgets = 0.25f, kAfterAiming = 0.75f, kReboundDelay = 0.4f; // seconds
        const float kShakeSeconds = 0.3f;
        static readonly Vector3 kShake = new Vector3(4f, 4f, 0f);
        static readonly Vector3 kHitScale = new Vector3(2f, 2f, 1f);
        const float kDegreesPerRadian = 57.29578f;

        public List<AudioClip> shotSounds = new List<AudioClip>();
        public float power = 1.5f;
        public float hitRadius = 5f;
        public float flightSeconds = 1f;
        public float sideOffset = 50f;  // the shots start this far ahead of the user, one above, one below
        public float reboundSeconds = 0.5f;
        public float reboundPower = 0.5f;
        public float range = 590f;      // how far a shot flies
        public AimingWidget[] widgets = new AimingWidget[2];
        public Transform[] shots = new Transform[2];
        public float[] aims = new float[2];
        readonly List<BattleCharacter>[] struck = { new List<BattleCharacter>(), new List<BattleCharacter>() };

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            for (int i = 0; i < 2; ++i)
            {
                struck[i].Clear();
                widgets[i] = null;
                shots[i] = null;
                aims[i] = 0f;
            }
        }

        protected override void OnFinish()
        {
            for (int i = 0; i < 2; ++i)
            {
                DespawnPooled(widgets[i]);
                DespawnPooled(shots[i]);
                widgets[i] = null;
                shots[i] = null;
            }
        }

        float Facing() { return user && user.facingSource && user.facingSource.direction == Flow.Direction.Left ? -1f : 1f; }

        // Where shot i starts: ahead of the user, the first above and the second below.
        public Vector3 ShotStart(int i)
        {
            return user.GetCenter() + new Vector3(Facing() * sideOffset, i == 0 ? sideOffset * 0.5f : -sideOffset * 0.5f, 0f);
        }

        // Where shot i ends when aimed at angle degrees off the user's facing.
        public Vector3 ShotEnd(int i, float angle)
        {
            float radians = angle / kDegreesPerRadian;
            return ShotStart(i) + new Vector3(Facing() * Mathf.Cos(radians), Mathf.Sin(radians), 0f) * range;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "with a first target"))
                yield break;
            if (user.animation && user.animation.HasClip(kWindUpClip))
                user.animation.Play(kWindUpClip, true, false, false);
            for (int i = 0; i < 2; ++i)
            {
                if (i > 0)
                    yield return new WaitForSeconds(kBetweenWidgets);
                yield return StartCoroutine(Aim(i));
            }
            yield return new WaitForSeconds(kAfterAiming);

            var flights = new List<LerpworkTweener>();
            for (int i = 0; i < 2; ++i)
            {
                PlayRandom(shotSounds);
                shots[i] = SpawnPooled<Transform>(kShotPrefab);
                if (!shots[i])
                    continue;
                shots[i].position = ShotStart(i);
                shots[i].gameObject.SetActive(true);
                flights.Add(Lerpwork.To(shots[i], flightSeconds,
                                        new LerpworkParams().Prop("position", ShotEnd(i, aims[i])).Ease((EaseKind)7)));
            }
            bool flying = true;
            while (flying)
            {
                flying = false;
                for (int i = 0; i < flights.Count; ++i)
                    if (!flights[i].isComplete && !flights[i].isDestroyed)
                    {
                        flying = true;
                        CheckShot(i);
                    }
                yield return null;
            }
            yield return new WaitForSeconds(kReboundDelay + reboundSeconds);
        }

        IEnumerator Aim(int i)
        {
            widgets[i] = SpawnPooled<AimingWidget>(kWidgetPrefab);
            if (widgets[i])
            {
                widgets[i].transform.position = ShotStart(i);
                widgets[i].StartAim();
            }
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            if (presenter)
                presenter.ShowText(kHintType, Language.GetText(kHintKey, kHintTable), ShotStart(i), 0f, kHintKey);
            yield return null;
            while (!PointerWentDown())
                yield return null;
            if (presenter)
                presenter.HideText(kHintKey);
            aims[i] = widgets[i] ? widgets[i].StopAim() : 0f;
        }

        // Shot i strikes the first enemy it touches, once; the other shot may strike it too.
        public void CheckShot(int i)
        {
            Transform shot = shots[i];
            if (!shot || !shot.gameObject.activeSelf)
                return;
            int count;
            Collider2D[] found = CharacterOverlap.At(shot.position, hitRadius, out count);
            for (int k = 0; k < count; ++k)
            {
                BattleCharacter hit = CharacterOverlap.CharacterOf(found[k]);
                if (!hit || struck[i].Contains(hit))
                    continue;
                struck[i].Add(hit);
                Vector3 heading = (ShotEnd(i, aims[i]) - ShotStart(i)).normalized;
                Strike(hit, heading);
                shot.gameObject.SetActive(false);
                return;
            }
        }

        public void Strike(BattleCharacter hit, Vector3 heading)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject effect = pool ? pool.Spawn(kHitEffectPrefab, false, hit.GetCenter(), true) : null;
            if (effect)
                effect.transform.localScale = kHitScale;
            Attack(user, hit, power, false, false);
            if (Fallen(hit))
                hit.Defeat();
            CameraShaker shaker = StageShaker();
            if (shaker)
                shaker.Shake(kShakeSeconds, kShake, true, 1f);
            BattleController runner = controller ? controller : BattleController.Instance;
            if (runner)
                runner.StartCoroutine(Rebound(hit, heading));
        }

        // The other standing target nearest to from, preferring those ahead along heading; null for none.
        public BattleCharacter PickReboundTarget(BattleCharacter from, Vector3 heading)
        {
            BattleCharacter best = null;
            float bestScore = float.MaxValue;
            foreach (BattleCharacter candidate in targets)
            {
                if (!candidate || candidate == from || Fallen(candidate))
                    continue;
                Vector3 to = candidate.transform.position - from.transform.position;
                float score = to.magnitude + (Vector3.Dot(to, heading) < 0f ? range : 0f);
                if (score < bestScore)
                {
                    bestScore = score;
                    best = candidate;
                }
            }
            return best;
        }

        IEnumerator Rebound(BattleCharacter from, Vector3 heading)
        {
            yield return new WaitForSeconds(kReboundDelay);
            BattleCharacter next = from ? PickReboundTarget(from, heading) : null;
            if (!next || !user)
                yield break;
            Transform bounce = SpawnPooled<Transform>(kShotPrefab);
            if (bounce)
            {
                bounce.position = from.GetCenter();
                bounce.gameObject.SetActive(true);
                LerpworkTweener flight = Lerpwork.To(bounce, reboundSeconds,
                                                     new LerpworkParams().Prop("position", next.GetCenter()));
                while (!flight.isComplete && !flight.isDestroyed)
                    yield return null;
                DespawnPooled(bounce);
            }
            if (!next || !user)
                yield break;
            Attack(user, next, reboundPower, false, false);
            if (Fallen(next))
                next.Defeat();
        }
    }
}
