using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using World;

namespace Battle
{
    // A party member's rated tap that deals no damage: while a charge sound plays, the HUD's rating
    // display measures how far the player lets its marker run before tapping; the rating picks one of
    // four result texts, the measured distance shows over the target, and the target's defence falls.
    public class DefenseDownAbility : BattleAction
    {
        public const string kRatingPrefab = "RatingDisplay";
        public const string kEffectSuffix = "Charge"; // the user's effect prefab: the user's name + this
        public const string kChargeClip = "Charge";
        public const string kReleaseClip = "Release";
        public const string kChargeSound = "charge_hum";
        public const string kChargeKey = "defense_down_charge";
        public static readonly string[] kResultTexts = { "RatingBest", "RatingGreat", "RatingGood", "RatingMiss" };
        public const int kBestSize = 48, kOtherSize = 36;
        static readonly Vector3 kDistanceOffset = new Vector3(-88f, 122f, 0f);
        static readonly Vector3 kRatingPosition = new Vector3(0f, 100f, 0f); // under the HUD root
        const int kDistanceTextType = 0;
        const float kDistanceSeconds = 1.5f;
        const float kFirstWait = 0.25f, kSecondWait = 0.3f; // seconds

        public BattleCharacter target;
        public int turns = 3;
        public RatingDisplay rating;
        public Transform effect;
        public bool tapped;
        bool takingTaps;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            rating = SpawnPooled<RatingDisplay>(kRatingPrefab);
            effect = user ? SpawnPooled<Transform>(user.name + kEffectSuffix) : null;
            tapped = takingTaps = false;
        }

        protected override void OnFinish()
        {
            SoundManager.GetInstance().StopKeyed(kChargeKey);
            GiveBack(ref rating);
            GiveBack(ref effect);
            takingTaps = false;
        }

        protected override void UpdateTapTiming()
        {
            base.UpdateTapTiming();
            if (takingTaps && !tapped && PointerWentDown())
                tapped = true;
        }

        public static string ResultText(int r) { return kResultTexts[Mathf.Clamp(r, 0, kResultTexts.Length - 1)]; }

        public static int ResultSize(int r) { return r == 0 ? kBestSize : kOtherSize; }

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "with a first target"))
                yield break;
            if (effect)
            {
                effect.position = user.transform.position;
                bool left = user.facingSource && user.facingSource.direction == Direction.Left;
                effect.localScale = new Vector3(left ? -1f : 1f, 1f, 1f);
                effect.gameObject.SetActive(true);
            }
            if (user.animation && user.animation.HasClip(kChargeClip))
                user.animation.Play(kChargeClip, true, false, false);
            SoundManager sounds = SoundManager.GetInstance();
            sounds.LoadAndPlayKeyed(kChargeSound, SoundManager.EffectsGroup, kChargeKey);
            yield return new WaitForSeconds(kFirstWait);

            takingTaps = true;
            int result = 3;
            float distance = 0f;
            if (rating)
            {
                // A pooled display stands where the pool left it: it is brought onto the HUD.
                PlaceUnderHud(rating, kRatingPosition);
                yield return StartCoroutine(rating.Measure(() => tapped));
                result = rating.rating;
                distance = rating.distance;
            }
            else
                Debug.LogError(GetType().Name + ": the object pool has no " + kRatingPrefab + "; the tap is rated a miss");
            takingTaps = false;
            sounds.StopKeyed(kChargeKey);
            if (user.animation && user.animation.HasClip(kReleaseClip))
                user.animation.Play(kReleaseClip, true, false, false);
            if (rating)
                yield return StartCoroutine(
                    rating.ShowRating(Language.GetText(ResultText(result), kHintTable), ResultSize(result)));
            yield return new WaitForSeconds(kSecondWait);

            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            if (presenter)
                presenter.ShowText(kDistanceTextType, Mathf.RoundToInt(distance).ToString(),
                                   target.GetCenter() + kDistanceOffset, kDistanceSeconds, "");
            if (target)
                target.AddStatusEffect(typeof(DefenseDownEffect), turns, "");
            if (user.animation)
                user.animation.PlayDefault(true);
        }
    }
}
