using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // An undefended strike of the colour shifter: a pooled effect stands at the target; at frame 36 of the
    // user's attack clip it turns toward the target and the target flashes white, at frame 48 the flash
    // ends and the blow lands. No window opens and no tap blocks.
    public class ChromaStrikeAction : BattleAction
    {
        public const string kEffectPrefab = "ChromaStrikeEffect";
        const int kFlashFrame = 36;
        const int kBlowFrame = 48;
        const float kTurnSeconds = 0.1f;
        const float kDegreesPerRadian = 57.29578f;

        public AudioClip swingSound;
        protected BattleCharacter target;
        protected ChromaBC chromaUser;
        protected CompositeAnimation effect;
        public float power = 1.0f;
        TintRequest flash;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            chromaUser = user as ChromaBC;
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            effect = SpawnPooled<CompositeAnimation>(EffectPrefab());
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(chromaUser, "of the colour-shifting kind"))
                yield break;
            if (!user.animation || !user.animation.HasClip(ShotClip()))
            {
                Debug.LogError(GetType().Name + " " + name + ": the user has no " + ShotClip() + " clip");
                yield break;
            }
            if (!SwingAtTurn())
                PlaySound(swingSound);
            user.animation.Play(ShotClip(), false, true, false);
            CompositeAnimation attack = user.animation.GetActiveAnimation();
            if (effect)
            {
                PlaceEffect();
                effect.gameObject.SetActive(true);
                effect.PlayFromFrame(0);
            }
            while (attack && attack.IsPlaying && attack.currentFrame < kFlashFrame)
                yield return null;
            if (SwingAtTurn())
                PlaySoundAfter(swingSound, SwingDelay());
            if (effect)
            {
                Vector3 d = target.GetCenter() - effect.transform.position;
                float angle = Mathf.Atan2(d.y, d.x) * kDegreesPerRadian;
                Lerpwork.To(effect.transform, kTurnSeconds,
                            new LerpworkParams().Prop("eulerAngles", new Vector3(0f, 0f, angle)).Ease(EaseKind.SineOut));
            }
            flash = target.PushTint(Color.white, Color.white, 1f);
            while (attack && attack.IsPlaying && attack.currentFrame < kBlowFrame)
                yield return null;
            EndFlash();
            Attack(user, target, power, true, false);
            while (attack && attack.IsPlaying)
                yield return null;
            if (effect)
                effect.gameObject.SetActive(false);
            user.animation.PlayDefault(true);
        }

        // What a strike of another look changes: its effect, where it stands and the user's clip.
        protected virtual string EffectPrefab() { return kEffectPrefab; }
        protected virtual void PlaceEffect() { effect.transform.position = target.transform.position; }
        protected virtual string ShotClip() { return StrikeAction.kAttackClip; }
        // Whether the swing sound comes as the effect turns (frame 36), SwingDelay seconds on, instead of
        // with the clip.
        protected virtual bool SwingAtTurn() { return false; }
        protected virtual float SwingDelay() { return 0f; }

        public CompositeAnimation GetEffect() { return effect; }

        void EndFlash() { PopTint(target, ref flash); }

        protected override void OnFinish()
        {
            EndFlash();
            DespawnPooled(effect);
            effect = null;
        }
    }
}
