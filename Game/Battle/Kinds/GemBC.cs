using System;
using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using World;

namespace Battle
{
    // A gem party member: it breaks instead of dying (its sprite hidden, a pooled break effect in its
    // place, the object left active) and a restore brings it back with a white flash. Whoever restores
    // it sets its HP.
    public class GemBC : BattleCharacter
    {
        public const float kBreakSeconds = 1.0f;
        public const float kRestoreFlashSeconds = 1.25f;
        public const float kRestoreFadeSeconds = 0.5f;
        const float kLowHealthRed = 1.0f, kLowHealthAlpha = 0.4f;

        public List<AudioClip> restoreSounds = new List<AudioClip>();
        public List<AudioClip> menuSounds = new List<AudioClip>();
        public List<AudioClip> attackSounds = new List<AudioClip>();
        public List<AudioClip> menuSounds2 = new List<AudioClip>();
        public List<string> soundNames = new List<string>();
        public GemBreakEffect breakEffect;
        public LerpworkTweener fadeTween;
        public event Action<GemBC> Restoring;
        public event Action<GemBC> Restored;

        protected override void Awake()
        {
            base.Awake();
            lowHealthColor.r = kLowHealthRed;
            lowHealthColor.a = kLowHealthAlpha;
        }

        public void ClearRestored() { Restored = null; }

        public bool IsBroken() { return breakEffect; }

        public virtual void StartRestore() { StartKindSequence(RestoreSequence(), OnRestoreEnded); }

        // Stops the gem's tweens and leaves the gem where it is: no return to the pool.
        public override void Remove()
        {
            KillDefeatFade();
            KillPulses(true);
            RaiseRemoved();
        }

        // A gem that exits (the absorbed gem boss) leaves the stage for good: unlike a broken gem it goes
        // back to the pool, its break effect with it.
        protected override void OnExitEnded()
        {
            KillPulses(true);
            DropBreakEffect();
            base.Remove();
        }

        protected override IEnumerator DefeatSequence()
        {
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject spawned = pool ? pool.Spawn(KindClips.kGemBreakEffectPrefab, false, transform.position, false) : null;
            breakEffect = spawned ? spawned.GetComponent<GemBreakEffect>() : null;
            if (breakEffect)
            {
                breakEffect.SetTarget(this);
                breakEffect.transform.position = transform.position;
                breakEffect.gameObject.SetActive(true);
            }
            if (animation)
            {
                // The clip it broke in (the blow's hurt clip) stops with the controller, and a clip that draws
                // the gem itself goes with its sprite.
                animation.StopPlayback();
                if (animation.CurrentClip != null && animation.CurrentClip.animation)
                    animation.CurrentClip.animation.gameObject.SetActive(false);
                animation.SetSpriteHidden(true);
                animation.enabled = false;
            }
            PlayRandomSound(sounds.defeatSounds);
            yield return new WaitForSeconds(kBreakSeconds);
            StopSequence(true);
        }

        IEnumerator RestoreSequence()
        {
            Raise(Restoring, "Restoring");
            DropBreakEffect();
            if (animation)
            {
                animation.enabled = true;
                animation.SetSpriteHidden(false);
                if (animation.HasClip(KindClips.kGemRestore))
                    animation.Play(KindClips.kGemRestore, false, true, false);
            }
            PlayRandomSound(restoreSounds);
            if (animation)
                animation.SetOverlayColor(Color.white);
            yield return new WaitForSeconds(kRestoreFlashSeconds);
            if (animation)
                fadeTween = Lerpwork.To(animation, kRestoreFadeSeconds,
                                        new LerpworkParams()
                                            .Prop(kOverlayProperty, new Color(1f, 1f, 1f, 0f))
                                            .Ease(EaseKind.SineIn));
            TimelineAnimation.CharacterAnimation active = animation ? animation.GetActiveAnimation() : null;
            while ((fadeTween != null && !fadeTween.isComplete && !fadeTween.isDestroyed) || (active && active.IsPlaying))
                yield return null;
            fadeTween = null;
            StopSequence(true);
        }

        // Also when a newer sequence cuts the restore off: the gem is whole at once.
        void OnRestoreEnded()
        {
            if (fadeTween != null)
                fadeTween.Kill();
            fadeTween = null;
            DropBreakEffect();
            if (animation)
                animation.RestoreOverlayColor();
            RefreshIdle();
            if (animation)
                animation.PlayDefault(true);
            Raise(Restored, "Restored");
        }

        void DropBreakEffect()
        {
            if (!breakEffect)
                return;
            breakEffect.SetTarget(null);
            ObjectPool.DespawnStatic(breakEffect.gameObject, false);
            breakEffect = null;
        }

        // One failing handler must not stop the restore or the handlers after it.
        void Raise(Action<GemBC> handlers, string eventName)
        {
            if (handlers == null)
                return;
            foreach (Delegate handler in handlers.GetInvocationList())
            {
                try
                {
                    ((Action<GemBC>)handler)(this);
                }
                catch (Exception e)
                {
                    Debug.LogError("GemBC " + name + ": a " + eventName + " handler failed: " + e.Message);
                }
            }
        }
    }
}
