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

        public AudioClip swingSound;
        public AudioClip chargeSound;
        protected BattleCharacter target;
        protected TapStar tapStar;
        protected BlastWindow blastWindow;
        public float power = 1.0f;
        bool blasted;
        bool charging; // the charge sound loops under its key, not yet fading

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            tapStar = SpawnPooled<TapStar>(kTapStarPrefab);
            blastWindow = SpawnPooled<BlastWindow>(kGaugePrefab);
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "with a first target"))
                yield break;
            if (!blastWindow)
            {
                Debug.LogError("ChargedBlastAction " + name + ": the pool holds no " + kGaugePrefab);
                yield break;
            }
            blasted = false;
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
            DespawnPooled(tapStar);
            DespawnPooled(blastWindow);
            tapStar = null;
            blastWindow = null;
        }

        public bool HasBlasted() { return blasted; }
    }
}
