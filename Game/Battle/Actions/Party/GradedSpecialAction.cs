using System;
using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // A party member's special graded by the timing panel: the panel's hits (0 to 3) pick one of three
    // attack clips and its list of hit frames; grade 0 attacks not at all. Every listed frame strikes
    // unjudged; the last may leave the attack shift on the target. A target that counters ends the
    // special with the user's hurt reaction. The sequence runs on the battle controller.
    public class GradedSpecialAction : BattleAction
    {
        public const string kMinigamePrefab = "TimingMinigame";
        public const string kChargeClip = "SpecialCharge";
        public const string kOpenClip = "SpecialOpen";
        public static readonly string[] kAttackClips = { "SpecialAttack1", "SpecialAttack2", "SpecialAttack3" };
        public const int kShiftTurns = 3;
        static readonly Vector3 kPanelPosition = new Vector3(0f, 100f, 0f);
        static readonly Vector3 kRushShake = new Vector3(3f, 3f, 0f);
        static readonly Vector3 kLastHitShake = new Vector3(6f, 6f, 0f);
        static readonly Vector3 kHitShake = new Vector3(2f, 2f, 0f);
        const float kHitShakeSeconds = 0.5f;
        const float kTintSeconds = 0.2f;
        const float kPanelDelay = 0.25f;

        // One grade's frames of its attack clip on which a blow lands, as the prefab authors them.
        [Serializable]
        public class HitFrames
        {
            public List<int> frames = new List<int>();
        }

        // Index 0 for grade 1, 1 for grade 2, 2 for grade 3.
        public List<HitFrames> hitFramesByGrade = new List<HitFrames> { new HitFrames(), new HitFrames(), new HitFrames() };
        public List<AudioClip> startSounds = new List<AudioClip>();
        public AudioClip attackSound, returnSound;
        public CameraShaker shaker;
        public BattleCharacter target;
        public TimingMinigame minigame;
        public CompClipEntry savedDefaultClip;
        public List<int> currentHitFrames;
        public float power = 1.0f;
        public float statusChance = 1.0f; // 0..1, drawn against on the last hit
        public int shakeStartFrame;
        public float returnSpeed = 0.75f;
        public int shakeStopFrame = 25;
        public int rushEndFrame = 38;
        public int abilityLevel;
        public Vector3 homePosition;
        public int lastHitFrame;
        public bool countered;
        public int grade;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            if (!shaker)
                shaker = StageShaker();
            minigame = SpawnPooled<TimingMinigame>(kMinigamePrefab);
            abilityLevel = user ? user.GetAbilityLevel(sourceAction) : 0;
            homePosition = user ? user.transform.position : Vector3.zero;
            countered = false;
            grade = 0;
        }

        protected override void OnFinish()
        {
            DespawnPooled(minigame);
            minigame = null;
            currentHitFrames = null;
        }

        // Fades the user in from clear over kTintSeconds.
        IEnumerator TintIn()
        {
            TintableAnimationController animation = user.animation;
            animation.SetTintColor(new Color(1f, 1f, 1f, 0f));
            LerpworkTweener tint = Lerpwork.To(animation, kTintSeconds, new LerpworkParams().Prop("tintColor", Color.white));
            while (!tint.isComplete && !tint.isDestroyed)
                yield return null;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(user && user.animation && controller, "with clips in a battle"))
                yield break;
            TintableAnimationController animation = user.animation;
            yield return StartCoroutine(TintIn());
            savedDefaultClip = animation.DefaultClip;
            CompClipEntry charge = animation.GetClip(kChargeClip);
            if (charge != null)
                animation.SetDefaultClip(charge);
            CompositeAnimation opening = null;
            if (animation.HasClip(kOpenClip))
            {
                animation.Play(kOpenClip, true, false, false);
                opening = animation.GetActiveAnimation();
            }
            PlayRandom(startSounds);
            yield return StartCoroutine(WaitWhilePlaying(opening));
            yield return StartCoroutine(TintIn());

            if (minigame)
            {
                PlaceUnderHud(minigame, kPanelPosition);
                minigame.Show();
                yield return new WaitForSeconds(kPanelDelay);
                yield return StartCoroutine(minigame.Run());
                grade = minigame.GetHits();
            }
            else
                Debug.LogError(GetType().Name + ": the object pool has no " + kMinigamePrefab + "; the special misses");

            if (grade >= 1 && grade <= kAttackClips.Length && animation.HasClip(kAttackClips[grade - 1]))
            {
                HitFrames listed = hitFramesByGrade != null && grade <= hitFramesByGrade.Count ? hitFramesByGrade[grade - 1] : null;
                List<int> frames = listed != null ? listed.frames : null;
                yield return StartCoroutine(AttackRoutine(animation, kAttackClips[grade - 1], frames));
            }
            if (countered)
            {
                user.PlayHurtReaction();
                yield return StartCoroutine(user.WaitForSequence());
            }
            else
                yield return StartCoroutine(TintIn());

            if (savedDefaultClip != null)
                animation.SetDefaultClip(savedDefaultClip);
            CompositeAnimation back = PlayBackwards(animation, kChargeClip);
            PlaySound(returnSound);
            yield return StartCoroutine(WaitWhilePlaying(back));
            if (back)
                back.reverse = false;
            yield return StartCoroutine(TintIn());
            if (user.movement)
                yield return controller.StartCoroutine(user.movement.RunTo(homePosition, false, true, returnSpeed));
            animation.PlayDefault(true);
        }

        IEnumerator AttackRoutine(TintableAnimationController animation, string clipName, List<int> frames)
        {
            currentHitFrames = frames ?? new List<int>();
            lastHitFrame = currentHitFrames.Count > 0 ? currentHitFrames[currentHitFrames.Count - 1] : -1;
            animation.Play(clipName, true, false, false);
            CompositeAnimation clip = animation.GetActiveAnimation();
            if (!clip)
                yield break;
            clip.FrameChanged += OnHitFrame;
            PlaySound(attackSound);
            yield return StartCoroutine(WaitForFrame(clip, shakeStartFrame));
            if (shaker)
                shaker.StartShake(kRushShake, false);
            yield return StartCoroutine(WaitForFrame(clip, shakeStopFrame));
            if (shaker)
                shaker.StopShake();
            float rush = Mathf.Max(0, rushEndFrame - shakeStopFrame) * clip.FrameDuration;
            LerpworkTweener tween = Lerpwork.To(user.transform, rush,
                                                new LerpworkParams().Prop("position", target.GetStrikePosition()).Ease((EaseKind)0));
            while (!tween.isComplete && !tween.isDestroyed)
                yield return null;
            while (clip.IsPlaying && !countered)
                yield return null;
            clip.FrameChanged -= OnHitFrame;
            if (Fallen(target))
                target.ClearStatusEffects();
        }

        // The attack clip's frame event: every listed frame strikes. The first and the last entry may be
        // one frame; then both of their checks run.
        public void OnHitFrame(int frame)
        {
            if (currentHitFrames == null || !currentHitFrames.Contains(frame) || !target || countered)
                return;
            bool counters = target.GetComponent<CounterShieldEffect>();
            Attack(user, target, power + user.GetAbilityFloatBonus(sourceAction), false, false);
            if (counters)
            {
                countered = true;
                return;
            }
            if (frame == currentHitFrames[0] && abilityLevel >= 1)
                RunTongueSpecial(target);
            if (frame != lastHitFrame)
            {
                if (shaker)
                    shaker.Shake(kHitShakeSeconds, kHitShake, true, 1f);
                return;
            }
            if (shaker)
                shaker.Shake(kHitShakeSeconds, kLastHitShake, true, 1f);
            if (NorvoEngine.Random.value <= statusChance)
                target.AddStatusEffect(typeof(AttackDownEffect), kShiftTurns, "");
            if (abilityLevel >= 1)
                RunTongueSpecial(target);
        }
    }
}
