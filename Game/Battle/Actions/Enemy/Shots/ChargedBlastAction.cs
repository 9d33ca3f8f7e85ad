using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // An enemy charges under a looping sound while the HUD's blast gauge fills; the gauge opens the window
    // and then fires the blast, which lands a defended blow and lowers the target's defense for 3 turns
    // unless it was blocked. The enemy then plays its blast clip, shaking the camera at its frame 16.
    // Meanwhile the camera moves over the fight and zooms in, and after the blow moves back. A charging
    // enemy that is not charged only shows its charge: the camera moves in, the charge clip plays with
    // blastSound at soundFrame, and at launchFrame the camera moves back; no cue, no window, no blow.
    public class ChargedBlastAction : BattleAction
    {
        public const string kChargeClip = "Charge";
        public const string kBlastClip = "Blast";
        public const string kGaugePrefab = "BlastWindow";
        public const string kChargeSoundKey = "ChargedBlast";
        const int kShakeFrame = 16;
        const float kShakeSeconds = 0.25f;
        static readonly Vector3 kShakeStrength = new Vector3(3f, 3f, 0f);
        const float kChargeFadeSeconds = 0.3f;
        const int kEffectTurns = 3;
        static readonly Vector3 kCameraOffset = new Vector3(0f, 50f, 0f); // over the midpoint of the fight
        const float kCameraInSeconds = 1.6f;
        const float kCameraZoom = 0.9f;
        const float kCameraBackSeconds = 0.5f;
        const float kCameraBackEaseParameter = 0.25f;
        const float kUnchargedEndWait = 1f; // seconds after the camera starts back

        public AudioClip swingSound;
        public AudioClip chargeSound;
        public AudioClip blastSound; // the uncharged display's, at soundFrame
        protected ChargingEnemyBC enemy;
        protected BattleCharacter target;
        protected TapStar tapStar;
        protected TargetMarker marker;
        protected BlastWindow blastWindow;
        public float power = 1.0f;
        public int soundFrame = 3;   // of the charge clip, uncharged
        public int launchFrame = 31; // of the charge clip, uncharged: the camera starts back
        bool blasted;
        bool charging; // the charge sound loops under its key, not yet fading
        readonly LerpworkTween[] cameraIn = new LerpworkTween[2]; // position and zoom

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            enemy = user as ChargingEnemyBC;
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            TakeStarAndMarker(out tapStar, out marker);
            blastWindow = SpawnPooled<BlastWindow>(kGaugePrefab);
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "with a first target"))
                yield break;
            blasted = false;
            if (enemy && !enemy.IsCharged())
            {
                IEnumerator display = ShowCharge();
                while (display.MoveNext())
                    yield return display.Current;
                yield break;
            }
            if (!blastWindow)
            {
                Debug.LogError("ChargedBlastAction " + name + ": the pool holds no " + kGaugePrefab);
                yield break;
            }
            ShowMarker(marker, target);
            MoveCameraIn();
            SoundManager sounds = SoundManager.GetInstance();
            if (chargeSound && !sounds.HasKey(kChargeSoundKey))
                charging = sounds.PlayKeyedClip(chargeSound, kChargeSoundKey, 1f, true, 0f, 128,
                                                SoundManager.EffectsGroup) != null;
            if (user.animation && user.animation.HasClip(kChargeClip))
                user.animation.Play(kChargeClip, false, true, false);
            StartCue(blastWindow.chargeSeconds);
            blastWindow.WindowOpened += OnWindowOpened;
            blastWindow.Blasted += OnBlasted;
            blastWindow.gameObject.SetActive(true);
            yield return controller.StartCoroutine(blastWindow.Run());
            Unsubscribe();
            if (!blasted)
            {
                // A gauge that ended without its blast leaves no camera moved in and no marker out.
                MoveCameraBack();
                HideMarker(marker);
            }
            blastWindow.gameObject.SetActive(false);
            if (charging && sounds.HasKey(kChargeSoundKey))
                sounds.FadeOutKeyed(kChargeSoundKey, kChargeFadeSeconds);
            charging = false;
            if (!user.animation || !user.animation.HasClip(kBlastClip))
                yield break;
            PlaySound(swingSound);
            user.animation.Play(kBlastClip, true, true, false);
            CompositeAnimation blast = user.animation.GetActiveAnimation();
            while (blast && blast.IsPlaying && blast.currentFrame < kShakeFrame)
                yield return null;
            if (blast && blast.currentFrame >= kShakeFrame)
                ShakeCamera(kShakeSeconds, kShakeStrength);
            while (blast && blast.IsPlaying)
                yield return null;
            user.animation.PlayDefault(true);
        }

        void OnWindowOpened(float secondsLeft)
        {
            OpenTapWindow(secondsLeft, true);
            if (windowOpen && tapStar)
                tapStar.Show(target, secondsLeft, this, TapStarType.Block);
        }

        void OnBlasted()
        {
            if (blasted)
                return;
            blasted = true;
            Attack(user, target, power, true, true);
            ExpireTapWindow();
            if (!hitBlocked)
                target.AddStatusEffect(typeof(DefenseDownEffect), kEffectTurns, "");
            MoveCameraBack();
            HideMarker(marker);
        }

        IEnumerator ShowCharge()
        {
            ShowMarker(marker, target);
            MoveCameraIn();
            CompositeAnimation charge = null;
            if (user.animation && user.animation.HasClip(kChargeClip))
            {
                user.animation.Play(kChargeClip, false, true, false);
                charge = user.animation.GetActiveAnimation();
            }
            while (charge && charge.IsPlaying && charge.currentFrame < soundFrame)
                yield return null;
            PlaySound(blastSound);
            while (charge && charge.IsPlaying && charge.currentFrame < launchFrame)
                yield return null;
            MoveCameraBack();
            HideMarker(marker);
            yield return new WaitForSeconds(kUnchargedEndWait);
            if (user.animation)
                user.animation.PlayDefault(true);
        }

        void MoveCameraIn()
        {
            CameraRig rig = CameraRig.GetInstance();
            if (!rig)
                return;
            savedRigPosition = rig.GetBasePosition();
            savedRigZoom = rig.GetZoom();
            Vector3 middle = (user.transform.position + target.transform.position) * 0.5f + kCameraOffset;
            cameraIn[0] = Lerpwork.To(rig, kCameraInSeconds,
                                      new LerpworkParams().Prop(CameraRig.kBasePositionProperty, middle).Ease(EaseKind.SineInOut));
            cameraIn[1] = Lerpwork.To(rig, kCameraInSeconds,
                                      new LerpworkParams().Prop(CameraRig.kZoomProperty, kCameraZoom).Ease(EaseKind.SineInOut));
        }

        // Back to where the camera stood before the move, the same way in both forms. A blow sooner than
        // the move in stops it there, so that it cannot pull the camera in again.
        void MoveCameraBack()
        {
            CameraRig rig = CameraRig.GetInstance();
            if (!rig)
                return;
            for (int i = 0; i < cameraIn.Length; ++i)
            {
                if (cameraIn[i] != null && !cameraIn[i].isComplete)
                    cameraIn[i].Kill();
                cameraIn[i] = null;
            }
            Lerpwork.To(rig, kCameraBackSeconds,
                        new LerpworkParams()
                            .Prop(CameraRig.kBasePositionProperty, savedRigPosition)
                            .EaseWith(EaseKind.SineOut, kCameraBackEaseParameter));
            Lerpwork.To(rig, kCameraBackSeconds,
                        new LerpworkParams().Prop(CameraRig.kZoomProperty, savedRigZoom).EaseWith(EaseKind.SineOut, kCameraBackEaseParameter));
        }

        void Unsubscribe()
        {
            if (!blastWindow)
                return;
            blastWindow.WindowOpened -= OnWindowOpened;
            blastWindow.Blasted -= OnBlasted;
        }

        protected override void OnFinish()
        {
            Unsubscribe();
            SoundManager sounds = SoundManager.GetInstance();
            if (charging && sounds.HasKey(kChargeSoundKey))
                sounds.StopKeyed(kChargeSoundKey);
            charging = false;
            GiveBack(ref tapStar);
            GiveBack(ref marker);
            GiveBack(ref blastWindow);
        }

        public bool HasBlasted() { return blasted; }
    }
}
