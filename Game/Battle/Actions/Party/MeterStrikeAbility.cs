using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using Persistence;
using TimelineAnimation;
using World;

namespace Battle
{
    // A party member's strike graded by a HUD gauge (result 0, 1 or 2). Each step of the gauge pumps the
    // user's charge; the one unblockable blow adds the result's bonus to basePower, and result 2 first
    // rolls five twenty-sided dice against the blow-away limit (inclusive; the upgraded limit from
    // ability level 1). A target that keeps its body is never blown away: it says so and takes the blow.
    public class MeterStrikeAbility : BattleAction
    {
        public const string kGaugePrefab = GuardBreakAbility.kGaugePrefab;
        public const string kWindUpClip = "WindUp";
        public const string kChargeClip = "Charge";
        public const string kStrikeClip = "Strike";
        public const string kGaugeStatePrefix = "Step";
        static readonly Vector3 kGaugePosition = new Vector3(0f, 100f, 0f);
        static readonly Vector3 kStrikeShake = new Vector3(8f, 8f, 0f);
        const float kFlashSeconds = 0.05f;
        const float kAfterGauge = 0.5f;
        const float kShakeSeconds = 0.5f;
        // Five twenty-sided dice against the limit.
        const int kDice = 5, kDieSides = 20;

        public AudioClip swingSound;
        public BattleCharacter target;
        public float basePower = 1.0f;
        public float lowBonus = 0.25f, midBonus = 0.5f, highBonus = 0.75f;
        public int blowAwayLimit = 35, upgradedBlowAwayLimit = 50;
        public float moveSeconds = 0.3f; // each half of the run to the target
        public CameraShaker cameraShake;
        public HudGauge gauge;
        public int abilityLevel;
        public int result;
        public bool targetReacts;
        public Vector3 homePosition;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            abilityLevel = user ? user.GetAbilityLevel(sourceAction) : 0;
            homePosition = user ? user.transform.position : Vector3.zero;
            cameraShake = StageShaker();
            gauge = SpawnPooled<HudGauge>(kGaugePrefab);
            result = 0;
            targetReacts = false;
        }

        protected override void OnFinish()
        {
            if (gauge)
                gauge.Stepped -= OnGaugeStep;
            DespawnPooled(gauge);
            gauge = null;
        }

        public float Bonus(int r) { return r == 2 ? highBonus : r == 1 ? midBonus : lowBonus; }

        public int BlowAwayLimit() { return abilityLevel >= 1 ? upgradedBlowAwayLimit : blowAwayLimit; }

        public void OnGaugeStep(int step)
        {
            if (user && user.animation && user.animation.HasClip(kChargeClip))
                user.animation.Play(kChargeClip, true, false, false);
            if (user)
                user.Flash(kFlashSeconds);
            if (gauge && gauge.animator)
                gauge.animator.Play(kGaugeStatePrefix + step);
        }

        protected virtual int ThrowBlowAwayRoll() { return Roll.ThrowDice(kDice, kDieSides, 0); }

        // The blow for a gauge result; only result 2 rolls. True when the target was blown away.
        public bool Land(int gaugeResult)
        {
            if (!target || !user)
                return false;
            if (gaugeResult == 2 && ThrowBlowAwayRoll() <= BlowAwayLimit())
            {
                if (!target.combatFlags.keepsBody)
                {
                    target.AddStatusEffect(typeof(BlownAwayEffect), -1, "");
                    return true;
                }
                ShowImmuneLine(target);
            }
            if (target.GetComponent<ShieldGuard>())
                targetReacts = true;
            Attack(user, target, basePower + Bonus(gaugeResult), false, false);
            return false;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "with a first target"))
                yield break;
            TintableAnimationController animation = user.animation;
            if (animation && animation.HasClip(kWindUpClip))
            {
                animation.Play(kWindUpClip, true, false, false);
                yield return StartCoroutine(WaitWhilePlaying(animation.GetActiveAnimation()));
            }
            if (gauge)
            {
                PlaceUnderHud(gauge, kGaugePosition);
                gauge.Stepped += OnGaugeStep;
                gauge.Show();
                yield return StartCoroutine(gauge.Run());
                gauge.Stepped -= OnGaugeStep;
                result = gauge.GetResult();
                gauge.Hide();
            }
            else
                Debug.LogError(GetType().Name + ": the object pool has no " + kGaugePrefab + "; the strike is graded 0");
            yield return new WaitForSeconds(kAfterGauge);

            if (animation && animation.HasClip(kStrikeClip))
                animation.Play(kStrikeClip, true, false, false);
            PlaySound(swingSound);
            Vector3 strike = target.GetStrikePosition();
            yield return StartCoroutine(MoveUser((user.transform.position + strike) * 0.5f));
            yield return StartCoroutine(MoveUser(strike));
            if (cameraShake)
                cameraShake.Shake(kShakeSeconds, kStrikeShake, true, 1f);
            Land(result);
            if (Fallen(target))
                target.Defeat();
            else if (targetReacts)
                yield return StartCoroutine(target.WaitForSequence());
            if (user.movement && controller)
                yield return controller.StartCoroutine(user.movement.RunTo(homePosition, false, true, 1f));
            if (animation)
                animation.PlayDefault(true);
        }

        IEnumerator MoveUser(Vector3 to)
        {
            LerpworkTweener tween = Lerpwork.To(user.transform, moveSeconds,
                                                new LerpworkParams().Prop("position", to).Ease((EaseKind)0));
            while (!tween.isComplete && !tween.isDestroyed)
                yield return null;
        }
    }
}
