using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using Persistence;
using TimelineAnimation;
using World;

namespace Battle
{
    // A party member's charge graded by the tap panel: rapid taps pump the charge; the panel's grade (0
    // to 2) adds its bonus to the one unblockable strike that follows a two-stage rush, and grade 2 rolls
    // for throwing the target away for good. A target that counters gets the user's hurt reaction in
    // reply. The sequence runs on the battle controller.
    public class GradedChargeAction : BattleAction
    {
        public const string kMinigamePrefab = "TapMinigame";
        public const string kEffectPrefab = "ChargeEffect";
        public const string kChargeUpClip = "ChargeUp";
        public const string kOpenClip = "ChargeOpen";
        public const string kPumpClip = "ChargePump";
        public const string kRushClip = "ChargeRush";
        public static readonly string[] kEffectStates = { "ChargeA", "ChargeB" };
        static readonly Vector3 kPanelPosition = new Vector3(0f, 100f, 0f);
        static readonly Vector3 kRushShake = new Vector3(8f, 8f, 0f);
        const float kFlinchSeconds = 0.05f;
        const float kPanelDelay = 0.25f;
        const float kAfterPanel = 0.5f;
        const int kFirstRushFrames = 5, kSecondRushFrames = 16;
        const float kOvershoot = 30f; // beyond the midpoint, along the target's facing
        // Five twenty-sided dice against the limit.
        const int kDice = 5, kDieSides = 20;

        public AudioClip chargeClip;
        public Ability ability;
        public BattleCharacter target;
        public CompClipEntry savedDefaultClip;
        public TapMinigame minigame;
        public Animator chargeEffect;
        public string effectState = kEffectStates[0];
        public float basePower = 1.0f;
        public float gradeBonus0 = 0.25f, gradeBonus1 = 0.5f, gradeBonus2 = 0.75f;
        public int statusRollLimit = 35, statusRollLimitAlt = 50;
        public float chargeDelay; // seconds
        public int abilityLevel;
        public Vector3 homePosition;
        public bool countered;
        public int grade;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            ability = sourceAction as Ability;
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            minigame = SpawnPooled<TapMinigame>(kMinigamePrefab);
            chargeEffect = SpawnPooled<Animator>(kEffectPrefab);
            effectState = kEffectStates[0];
            abilityLevel = user ? user.GetAbilityLevel(sourceAction) : 0;
            homePosition = user ? user.transform.position : Vector3.zero;
            countered = false;
            grade = 0;
        }

        protected override void OnFinish()
        {
            if (minigame)
                minigame.Tapped -= OnTapped;
            GiveBack(ref minigame);
            GiveBack(ref chargeEffect);
        }

        public float GradeBonus(int g) { return g >= 2 ? gradeBonus2 : g == 1 ? gradeBonus1 : gradeBonus0; }

        // Each tap of the panel pumps the charge: the pump clip from its start, a short flinch and the
        // effect's other state.
        public void OnTapped()
        {
            if (user && user.animation && user.animation.HasClip(kPumpClip))
                user.animation.Play(kPumpClip, true, false, false);
            if (user)
                user.Flash(kFlinchSeconds);
            effectState = effectState == kEffectStates[0] ? kEffectStates[1] : kEffectStates[0];
            if (chargeEffect)
                chargeEffect.Play(effectState);
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(user && user.animation && controller, "with clips in a battle"))
                yield break;
            TintableAnimationController animation = user.animation;
            savedDefaultClip = animation.DefaultClip;
            CompClipEntry chargeUp = animation.GetClip(kChargeUpClip);
            if (chargeUp != null)
                animation.SetDefaultClip(chargeUp);
            if (animation.HasClip(kOpenClip))
            {
                animation.Play(kOpenClip, true, false, false);
                yield return StartCoroutine(WaitWhilePlaying(animation.GetActiveAnimation()));
            }

            if (minigame)
            {
                PlaceUnderHud(minigame, kPanelPosition);
                minigame.Tapped += OnTapped;
                minigame.Show();
                yield return new WaitForSeconds(kPanelDelay);
                if (chargeEffect)
                {
                    chargeEffect.transform.position = user.transform.position;
                    chargeEffect.gameObject.SetActive(true);
                }
                yield return StartCoroutine(minigame.Run());
                grade = minigame.GetGrade();
                minigame.Tapped -= OnTapped;
                minigame.Hide();
                if (chargeEffect)
                    chargeEffect.gameObject.SetActive(false);
                yield return new WaitForSeconds(kAfterPanel);
            }
            else
                Debug.LogError(GetType().Name + ": the object pool has no " + kMinigamePrefab + "; the charge is graded 0");

            CompositeAnimation rush = null;
            if (animation.HasClip(kRushClip))
            {
                animation.Play(kRushClip, true, false, false);
                rush = animation.GetActiveAnimation();
            }
            PlaySoundAfter(chargeClip, chargeDelay);
            float frame = rush ? rush.FrameDuration : 0f;
            Vector3 middle = (target.GetStrikePosition() + target.transform.position) * 0.5f;
            yield return StartCoroutine(MoveUser(middle, kFirstRushFrames * frame));
            if (savedDefaultClip != null)
                animation.SetDefaultClip(savedDefaultClip);
            float facingX = target.facingSource ? target.facingSource.facingVector.x : 0f;
            LerpworkTweener second = MoveTween(middle + new Vector3(facingX * kOvershoot, 0f, 0f), kSecondRushFrames * frame);
            CameraShaker shaker = StageShaker();
            if (shaker)
                shaker.Shake(1.0f, kRushShake, true, 1f);

            if (grade >= 2)
                RollForStatus(Roll.ThrowDice(kDice, kDieSides, 0));
            bool counters = target.GetComponent<CounterShieldEffect>();
            Attack(user, target, basePower + GradeBonus(grade), false, false);
            countered = counters;
            if (Fallen(target))
                target.ClearStatusEffects();
            while (!second.isComplete && !second.isDestroyed)
                yield return null;

            if (countered)
            {
                user.PlayHurtReaction();
                yield return StartCoroutine(user.WaitForSequence());
                yield break;
            }
            yield return StartCoroutine(WaitWhilePlaying(rush));
            if (user.movement)
                yield return controller.StartCoroutine(user.movement.RunTo(homePosition, false, true, 1f));
            animation.PlayDefault(true);
        }

        // A roll at or under the limit (the upgraded limit from ability level 1) throws the target away
        // for good, unless it is immune; true when it did.
        public bool RollForStatus(int roll)
        {
            int limit = abilityLevel >= 1 ? statusRollLimitAlt : statusRollLimit;
            if (roll > limit || !target)
                return false;
            if (IsStatusImmune(target))
            {
                ShowImmuneLine(target);
                return false;
            }
            target.AddStatusEffect(typeof(BlownAwayEffect), -1, "");
            return true;
        }

        LerpworkTweener MoveTween(Vector3 to, float seconds)
        {
            return Lerpwork.To(user.transform, seconds, new LerpworkParams().Prop("position", to).Ease((EaseKind)0));
        }

        IEnumerator MoveUser(Vector3 to, float seconds)
        {
            LerpworkTweener tween = MoveTween(to, seconds);
            while (!tween.isComplete && !tween.isDestroyed)
                yield return null;
        }
    }
}
