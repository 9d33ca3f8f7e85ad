using System.Collections;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

namespace Battle
{
    // A level gained, shown over a character: the pooled level-up effect plays one sorting step behind
    // the character while the character glows in and out in the effect's rhythm (its timeline's frames).
    // Run on any host: host.StartCoroutine(LevelUpGlow.Play(character, at)).
    public static class LevelUpGlow
    {
        public const string kEffectPrefab = "LevelUpEffect";
        public const string kEffectClip = "LevelUp";
        public const string kSoundKey = "level_up";
        // Of the effect's timeline: where the glow starts, where it fades, and how many frames each takes.
        const int kGlowStartFrame = 3;
        const int kGlowEndFrame = 40;
        const int kGlowInFrames = 7;
        const int kGlowOutFrames = 10;
        static readonly Color glowColour = new Color(25f / 255f, 220f / 255f, 1f, 1f);
        static readonly Color glowClear = new Color(25f / 255f, 220f / 255f, 1f, 0f);

        public static IEnumerator Play(BattleCharacter character, Vector3 at)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject effect = character && pool && pool.HasPrefab(kEffectPrefab)
                                    ? pool.Spawn(kEffectPrefab, false, at, false)
                                    : null;
            if (!effect)
                yield break;
            // Active first: the children search passes over inactive objects, and a pooled copy comes inactive.
            effect.SetActive(true);
            TintableAnimationController look = character.animation;
            int order = (look ? look.GetSortingOrder() : 0) - 1;
            var sprite = effect.GetComponentInChildren<sp2dBaseSprite>();
            if (sprite)
                sprite.SetSortingOrder(order);
            CharacterAnimation timeline = effect.GetComponentInChildren<CharacterAnimation>();
            if (timeline)
                timeline.SetSortingOrder(order);
            Animation legacy = effect.GetComponent<Animation>();
            if (legacy && legacy.GetClip(kEffectClip))
                legacy.Play(kEffectClip);
            if (timeline)
                timeline.PlayFromFrame(0);
            SoundManager sounds = SoundManager.GetInstance();
            AudioSource source = effect.GetComponent<AudioSource>();
            if (sounds)
            {
                if (sounds.HasKey(kSoundKey))
                    sounds.StopKeyed(kSoundKey);
                if (source && source.clip)
                    sounds.PlayKeyedClip(source.clip, kSoundKey, 1f, false, 0f, 128, SoundManager.EffectsGroup);
            }
            float frame = timeline ? timeline.FrameDuration : 0f;
            while (timeline && timeline.IsPlaying && timeline.currentFrame < kGlowStartFrame)
                yield return null;
            if (look)
            {
                look.SetOverlayColor(glowClear);
                Lerpwork.To(look, kGlowInFrames * frame,
                            new LerpworkParams().Prop(BattleCharacter.kOverlayProperty, glowColour).Ease((EaseKind)0));
            }
            while (timeline && timeline.IsPlaying && timeline.currentFrame < kGlowEndFrame)
                yield return null;
            if (look)
            {
                LerpworkTweener fade =
                    Lerpwork.To(look, kGlowOutFrames * frame,
                                new LerpworkParams().Prop(BattleCharacter.kOverlayProperty, glowClear).Ease((EaseKind)0));
                while (fade != null && !fade.isComplete && !fade.isDestroyed)
                    yield return null;
                look.RestoreOverlayColor();
            }
            while (legacy && legacy.isPlaying || timeline && timeline.IsPlaying)
                yield return null;
            ObjectPool.DespawnStatic(effect, false);
        }
    }
}
