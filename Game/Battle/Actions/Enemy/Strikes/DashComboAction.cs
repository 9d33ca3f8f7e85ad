using System.Collections;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // An enemy dashes 50 units along its facing and strikes twice, each blow behind its own window and
    // star. Both cues are scheduled when the first swing starts; the second is keyed, so that a blocked
    // first blow, which ends the combo, silences it. The camera shakes at each blow and flashes white at
    // the second.
    public class DashComboAction : StrikeAction
    {
        public const string kSecondAttackClip = "Attack2";
        public const string kSecondCueKey = "DashComboCue";
        const float kDashDistance = 50f;
        static readonly Vector3 kFirstShake = new Vector3(2f, 2f, 0f);
        static readonly Vector3 kSecondShake = new Vector3(4f, 4f, 0f);
        const float kFirstShakeSeconds = 0.2f, kSecondShakeSeconds = 0.7f;
        static readonly Color kFlashColour = new Color(1f, 1f, 1f, 0.75f);
        const float kFlashSeconds = 0.05f;

        public AudioClip secondSwingSound; // played by the first clip's frame handler at swingFrame
        protected CameraShaker cameraShake;
        protected ScreenFlash screenFlash;
        public int secondHitFrame = 14;
        public int swingFrame;
        protected int blows;
        bool swingPlayed;

        public DashComboAction() { hitFrame = 20; }

        public override void Begin(BattleCharacter user, System.Collections.Generic.List<BattleCharacter> targets,
                                   BattleController controller, IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            CameraRig rig = CameraRig.GetInstance();
            cameraShake = rig ? rig.componentB : null;
            screenFlash = rig ? rig.componentA : null;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "with two attack clips"))
                yield break;
            CompositeAnimation first = UserClip(kAttackClip);
            CompositeAnimation second = UserClip(kSecondAttackClip);
            if (!first || !second)
            {
                Debug.LogError("DashComboAction " + name + ": the user needs the " + kAttackClip + " and " +
                               kSecondAttackClip + " clips");
                yield break;
            }
            blows = 0;
            swingPlayed = false;
            user.animation.SetRepeat(false);
            Direction facing = user.facingSource ? user.facingSource.direction : Direction.Right;
            if (user.movement)
                yield return controller.StartCoroutine(user.movement.DashInDirection(facing, kDashDistance, true));
            else
                user.transform.position += facing == Direction.Left ? Vector3.left * kDashDistance : Vector3.right * kDashDistance;

            float firstBlow = hitFrame * first.FrameDuration;
            StartCue(firstBlow);
            float secondBlow = ClipLength(first) + secondHitFrame * second.FrameDuration;
            BattleSettings settings = BattleSettings.Instance;
            float lead = cueTime - firstBlow;
            SoundManager.GetInstance().PlayKeyedClipByName(settings ? settings.strikeCueSound : kDefaultCueSound,
                                                           kSecondCueKey, 1f, false, Mathf.Max(0f, secondBlow + lead),
                                                           128, SoundManager.EffectsGroup);

            yield return controller.StartCoroutine(Blow(kAttackClip, hitFrame, kFirstShakeSeconds, kFirstShake, true));
            if (!hitBlocked)
            {
                yield return controller.StartCoroutine(
                    Blow(kSecondAttackClip, secondHitFrame, kSecondShakeSeconds, kSecondShake, false));
                if (screenFlash)
                    screenFlash.FlashColor(kFlashSeconds, kFlashColour, false);
            }
            if (SoundManager.GetInstance().HasKey(kSecondCueKey))
                SoundManager.GetInstance().StopKeyed(kSecondCueKey);
            if (user.movement)
                yield return controller.StartCoroutine(user.movement.RunTo(homePosition, false, false, 1f));
            else
                user.transform.position = homePosition;
            if (user.facingSource)
                user.facingSource.SetFacing((Direction)savedDirection);
            user.animation.SetRepeat(true);
            user.animation.PlayDefault(true);
        }

        IEnumerator Blow(string clipName, int frame, float shakeSeconds, Vector3 shake, bool withSwingHandler)
        {
            PlaySound(swingSound);
            user.animation.Play(clipName, true, true, false);
            attackAnimation = user.animation.GetActiveAnimation();
            CharacterAnimation playing = attackAnimation;
            if (!playing)
                yield break;
            if (withSwingHandler)
                playing.FrameChanged += OnSwingFrame;
            IEnumerator window = ClipWindow(playing, frame * playing.FrameDuration, target, tapStar);
            while (window.MoveNext())
                yield return window.Current;
            while (playing.IsPlaying && playing.currentFrame < frame)
                yield return null;
            if (cameraShake)
                cameraShake.Shake(shakeSeconds, shake, true, 1f);
            Attack(user, target, power, true, true);
            ExpireTapWindow();
            ++blows;
            while (playing.IsPlaying)
                yield return null;
            if (withSwingHandler)
                playing.FrameChanged -= OnSwingFrame;
        }

        void OnSwingFrame(int frame)
        {
            if (swingPlayed || frame < swingFrame)
                return;
            swingPlayed = true;
            PlaySound(secondSwingSound);
        }

        // The lines stand over the middle of the targets.
        protected override void OnEarlyTap()
        {
            tapPending = false;
            ++mistimedTapsInRow;
            ShowHintAt(kTooEarlyKey);
        }

        protected override void OnLateTap()
        {
            tapPending = false;
            ++mistimedTapsInRow;
            ShowHintAt(kTooLateKey);
        }

        void ShowHintAt(string key)
        {
            if (!target || !target.combatFlags.canBlock)
                return;
            DialogueBox box = SpawnPooled<DialogueBox>(DialogueBox.kPrefabName);
            if (box)
                box.ShowLine(1, key, DamageCalculator.AveragePosition(targets));
        }

        protected override void OnFinish()
        {
            if (attackAnimation)
                attackAnimation.FrameChanged -= OnSwingFrame;
            base.OnFinish();
            cameraShake = null;
            screenFlash = null;
        }

        public int GetBlows() { return blows; }
    }
}
