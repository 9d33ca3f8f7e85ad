using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // A party member's run of unblockable blows after a HUD gauge: the attack clip strikes at each of
    // hitFrames. From ability level 1 the first and the last blow also lower a raised guard; the last
    // blow may weaken the target's attack for three turns.
    public class GuardBreakAbility : BattleAction
    {
        public const string kGaugePrefab = "HudGauge";
        public const string kAttackClip = "Attack";
        static readonly Vector3 kGaugePosition = new Vector3(0f, 100f, 0f);
        static readonly Vector3 kFinalShake = new Vector3(6f, 6f, 0f);
        static readonly Vector3 kBlowShake = new Vector3(2f, 2f, 0f);
        const float kShakeSeconds = 0.5f;
        const float kTintSeconds = 0.2f;
        const int kAttackDownTurns = 3;

        public List<AudioClip> voiceSounds = new List<AudioClip>();
        public BattleCharacter target;
        public float power = 1.0f;
        public List<int> hitFrames = new List<int>();
        public int finalFrame = -1; // the frame of the closing blow; -1: the last entry of hitFrames
        public float attackDownChance = 0.5f;
        public float moveSeconds = 0.3f;
        public CameraShaker cameraShake;
        public HudGauge gauge;
        public int abilityLevel;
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
            targetReacts = false;
        }

        protected override void OnFinish()
        {
            DespawnPooled(gauge);
            gauge = null;
        }

        int LastFrame()
        {
            if (finalFrame >= 0)
                return finalFrame;
            return hitFrames.Count > 0 ? hitFrames[hitFrames.Count - 1] : -1;
        }

        // The attack clip's frame event. The first and the last entry may be one frame: both rules run.
        public void OnHitFrame(int frame)
        {
            if (!target || !user || !hitFrames.Contains(frame))
                return;
            Attack(user, target, power + user.GetAbilityFloatBonus(sourceAction), false, false);
            if (target.GetComponent<ShieldGuard>())
                targetReacts = true;
            bool first = frame == hitFrames[0];
            if (first)
                BreakGuard();
            if (frame == LastFrame())
            {
                Shake(kFinalShake);
                if (NorvoEngine.Random.value <= attackDownChance)
                    target.AddStatusEffect(typeof(AttackDownEffect), kAttackDownTurns, "");
                BreakGuard();
            }
            else if (!first)
                Shake(kBlowShake);
        }

        void BreakGuard()
        {
            GuardBC guard = target as GuardBC;
            if (abilityLevel >= 1 && guard && guard.guardUp)
                guard.StartGuardDown();
        }

        void Shake(Vector3 strength)
        {
            if (cameraShake)
                cameraShake.Shake(kShakeSeconds, strength, true, 1f);
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "with a first target"))
                yield break;
            TintableAnimationController animation = user.animation;
            if (animation)
                yield return StartCoroutine(TintWhite(animation));
            PlayRandom(voiceSounds);
            if (gauge)
            {
                PlaceUnderHud(gauge, kGaugePosition);
                gauge.Show();
                yield return StartCoroutine(gauge.Run());
                gauge.Hide();
            }
            else
                Debug.LogError(GetType().Name + ": the object pool has no " + kGaugePrefab + "; the blows follow at once");
            CompositeAnimation clip = null;
            if (animation && animation.HasClip(kAttackClip))
            {
                animation.Play(kAttackClip, true, false, false);
                clip = animation.GetActiveAnimation();
            }
            Lerpwork.To(user.transform, moveSeconds,
                        new LerpworkParams().Prop("position", target.GetStrikePosition()).Ease((EaseKind)0));
            if (clip)
            {
                clip.FrameChanged += OnHitFrame;
                yield return StartCoroutine(WaitWhilePlaying(clip));
                clip.FrameChanged -= OnHitFrame;
            }
            if (Fallen(target))
                target.Defeat();
            else if (targetReacts)
                yield return StartCoroutine(target.WaitForSequence());
            if (user.movement && controller)
                yield return controller.StartCoroutine(user.movement.RunTo(homePosition, false, true, 1f));
            if (animation)
                animation.PlayDefault(true);
        }

        static IEnumerator TintWhite(TintableAnimationController animation)
        {
            LerpworkTweener there = Lerpwork.To(animation, kTintSeconds, new LerpworkParams().Prop("overlayColor", Color.white));
            while (!there.isComplete && !there.isDestroyed)
                yield return null;
            LerpworkTweener back = Lerpwork.To(animation, kTintSeconds,
                                               new LerpworkParams().Prop("overlayColor", animation.defaultOverlayColor));
            while (!back.isComplete && !back.isDestroyed)
                yield return null;
        }
    }
}
