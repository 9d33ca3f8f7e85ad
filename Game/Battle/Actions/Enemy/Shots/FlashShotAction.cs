using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // An undefended shot: the user's effect turns toward the target, the target flashes white under a
    // shaking camera, and at blowFrame the blow lands. It opens no window and cannot be blocked.
    public class FlashShotAction : BattleAction
    {
        public const string kEffectPrefab = "FlashShotEffect";
        const int kTurnFrame = 32;
        static readonly Vector3 kShakeStrength = new Vector3(0f, 3f, 0f);
        const float kTurnSeconds = 0.1f;

        public AudioClip swingSound;
        public float swingDelay; // seconds
        protected BattleCharacter target;
        protected CompositeAnimation effect;
        protected TintRequest flash;
        public float power = 1.0f;
        public int flashFrame = 33;
        public int blowFrame = 45;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            effect = SpawnPooled<CompositeAnimation>(EffectPrefab());
            if (effect && user)
                PlaceEffect();
        }

        // What a shot of another look changes: its effect, where it stands, the user's clip, the turns.
        protected virtual string EffectPrefab() { return kEffectPrefab; }
        protected virtual void PlaceEffect() { effect.transform.position = user.transform.position; }
        protected virtual string ShotClip() { return StrikeAction.kAttackClip; }

        protected virtual Vector3 AimAngles(Vector3 at)
        {
            Vector3 d = at - effect.transform.position;
            return new Vector3(0f, 0f, Mathf.Atan2(d.y, d.x) * 57.29578f);
        }

        protected virtual Vector3 RestAngles() { return Vector3.zero; }
        protected virtual float AimSeconds(float frameSeconds) { return kTurnSeconds; }
        protected virtual float RestSeconds(float frameSeconds) { return kTurnSeconds; }

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "with an attack clip"))
                yield break;
            user.animation.Play(ShotClip(), false, true, false);
            CompositeAnimation attack = user.animation.GetActiveAnimation();
            PlaySoundAfter(swingSound, swingDelay);
            if (effect)
            {
                effect.gameObject.SetActive(true);
                effect.PlayFromFrame(0);
            }
            while (attack && attack.IsPlaying && attack.currentFrame < kTurnFrame)
                yield return null;
            float frameSeconds = attack ? attack.FrameDuration : 0f;
            if (effect)
            {
                Vector3 aim = AimAngles(target.GetCenter());
                Lerpwork.To(effect.transform, AimSeconds(frameSeconds),
                            new LerpworkParams().Prop("eulerAngles", aim).Ease(EaseKind.SineOut));
            }
            while (attack && attack.IsPlaying && attack.currentFrame < flashFrame)
                yield return null;
            flash = target.PushTint(Color.white, Color.white, 1f);
            CameraRig rig = CameraRig.GetInstance();
            if (rig && rig.componentB)
                rig.componentB.StartShake(kShakeStrength, true);
            while (attack && attack.IsPlaying && attack.currentFrame < blowFrame)
                yield return null;
            EndFlash();
            if (rig && rig.componentB)
                rig.componentB.StopShake();
            if (effect)
                Lerpwork.To(effect.transform, RestSeconds(frameSeconds),
                            new LerpworkParams().Prop("eulerAngles", RestAngles()).Ease(EaseKind.SineInOut));
            Attack(user, target, power, true, false);
            while (attack && attack.IsPlaying)
                yield return null;
            if (effect)
                effect.gameObject.SetActive(false);
            user.animation.PlayDefault(true);
        }

        void EndFlash() { PopTint(target, ref flash); }

        protected override void OnFinish()
        {
            EndFlash();
            DespawnPooled(effect);
            effect = null;
        }

        public CompositeAnimation GetEffect() { return effect; }
    }
}
