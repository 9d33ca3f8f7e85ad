using System.Collections;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

namespace Battle
{
    // One limb or head of a three-part boss, drawn by animation and overlay in step with the body's
    // controller (reference). It charges (state 1, an effect at chargeAnchor) and releases; defeated, it
    // fades, hides and counts countdown down from reviveTurns through the boss's rally. The battle
    // controller does not count its defeat as a defeated enemy.
    public class LayeredBC : BattleCharacter
    {
        public const int kReviveTurns = 4;
        public const float kHurtFlashSeconds = 0.15f;
        // Frames of the release clip: the effect's release state, then the flicker between them.
        public const int kReleaseStateFrame = 10;
        public const int kFlickerStartFrame = 17;
        public const int kFlickerEndFrame = 37;
        const float kFlickerScale = 0.85f;
        static readonly Vector3 kHitFacingRight = new Vector3(0f, 270f, 0f);
        static readonly Vector3 kHitFacingLeft = new Vector3(0f, 90f, 0f);
        static readonly Color kClearWhite = new Color(1f, 1f, 1f, 0f);

        public BattleCharacter owner;
        public TintableAnimationController overlay;
        public CharacterAnimationController reference;
        public sp2dBaseSprite flickerSprite;
        public Component spinObject;
        public Transform chargeAnchor;
        public Animator chargeEffect;
        public LerpworkTweener fadeTween;
        public int reviveTurns = kReviveTurns;
        public Vector3 chargeEffectOffset;
        public int state;
        public int countdown;

        protected override void Awake()
        {
            base.Awake();
            if (flickerSprite)
                flickerSprite.gameObject.SetActive(false);
        }

        public void TickCountdown()
        {
            if (countdown > 0)
                --countdown;
        }

        public int GetState() { return state; }
        public int GetCountdown() { return countdown; }

        bool IsLiving() { return stats && stats.values.currentHP != 0; }

        bool ReferencePlays(string clip)
        {
            return reference && reference.CurrentClip != null && reference.CurrentClip.name == clip;
        }

        public IEnumerator WaitForBodyLoop()
        {
            while (IsLiving() && ReferencePlays(KindClips.StandardStanceIdle))
            {
                CharacterAnimation active = reference.GetActiveAnimation();
                if (!active || active.currentFrame == 0)
                    yield break;
                yield return null;
            }
        }

        public void StartMoveA() { StartKindSequence(MoveSequence(KindClips.kPartMoveA, true), OnHurtDone); }
        public void StartRelease() { StartKindSequence(ReleaseSequence(), OnReleaseEnded); }
        public void StartMoveB() { StartKindSequence(MoveSequence(KindClips.kPartMoveB, false), OnHurtDone); }
        public void StartVanish() { StartKindSequence(VanishSequence(), OnVanishEnded); }
        public void StartRevive() { StartKindSequence(ReviveSequence(), null); }
        public void StartCharge() { StartKindSequence(ChargeSequence(), OnChargeEnded); }

        public override void ResetForBattle()
        {
            base.ResetForBattle();
            if (overlay)
            {
                overlay.ResetOverlay();
                overlay.SetRepeat(true);
            }
            SetIdleOnBoth(KindClips.kPartIdle);
            if (animation)
                animation.PlayDefault(true);
            if (overlay)
                overlay.PlayDefault(true);
            state = 0;
            countdown = 0;
        }

        public override void Defeat()
        {
            base.Defeat();
            if (state == 1)
                DropChargeEffect();
            countdown = reviveTurns;
        }

        // The body's health decides; at or below a quarter the weak idle, whatever impairs the part.
        public override void RefreshIdle()
        {
            if (!animation)
                return;
            float f = owner && owner.stats ? owner.stats.GetHealthFraction() : stats ? stats.GetHealthFraction() : 1f;
            string idle;
            if (f <= kLowHealthFraction)
                idle = inBattleStance ? clipNames.lowHealthIdle : clipNames.idle;
            else
                idle = !inBattleStance ? clipNames.idle : combatFlags.impaired ? clipNames.impairedIdle : clipNames.stanceIdle;
            SetDefaultClipOf(animation, idle);
            RefreshPulse(f);
        }

        public override void Remove()
        {
            KillDefeatFade();
            if (animation)
                animation.gameObject.SetActive(false);
            if (overlay)
                overlay.gameObject.SetActive(false);
        }

        // The resync, also the completion of moves A and B.
        protected override void OnHurtDone()
        {
            SetRepeatOnBoth(true);
            if (!ReferencePlays(KindClips.StandardStanceIdle))
                return;
            ResyncIdle();
        }

        void ResyncIdle()
        {
            CharacterAnimation body = reference ? reference.GetActiveAnimation() : null;
            float at = body ? body.time : 0f;
            PlayDefaultAt(animation, at);
            PlayDefaultAt(overlay, at);
        }

        static void PlayDefaultAt(CompAnimationController controller, float seconds)
        {
            if (controller && controller.DefaultClip != null)
                controller.PlayAtTime(controller.DefaultClip.name, seconds, true);
        }

        void SetRepeatOnBoth(bool on)
        {
            if (animation)
                animation.SetRepeat(on);
            if (overlay)
                overlay.SetRepeat(on);
        }

        void PlayOnBoth(string clip, bool restart)
        {
            if (overlay && overlay.HasClip(clip))
                overlay.Play(clip, restart, true, false);
            if (animation && animation.HasClip(clip))
                animation.Play(clip, restart, true, false);
        }

        // Each controller takes the clip of that name from its own clips.
        void SetIdleOnBoth(string clip)
        {
            SetDefaultClipOf(animation, clip);
            SetDefaultClipOf(overlay, clip);
        }

        protected override IEnumerator HurtSequence()
        {
            SetRepeatOnBoth(false);
            string clip = ReferencePlays(KindClips.StandardHurt) ? KindClips.kPartSyncedHurt
                          : state == 1                         ? KindClips.kPartChargedHurt
                                                               : KindClips.StandardHurt;
            PlayOnBoth(clip, true);
            Flash(kHurtFlashSeconds);
            SpawnTurnedHitEffect();
            for (IEnumerator w = WaitWhilePlaying(animation); w.MoveNext();)
                yield return w.Current;
            for (IEnumerator w = WaitForBodyLoop(); w.MoveNext();)
                yield return w.Current;
            StopSequence(true);
        }

        void SpawnTurnedHitEffect()
        {
            GameObject prefab = effectPrefabs != null ? effectPrefabs.hitEffect : null;
            ObjectPool pool = ObjectPool.GetInstance();
            if (!prefab || !pool)
                return;
            GameObject hit = pool.Spawn(prefab.name, false, hitCollider ? hitCollider.bounds.center : GetCenter(), true);
            if (!hit)
                return;
            bool right = facingSource && facingSource.direction == Flow.Direction.Right;
            hit.transform.localRotation = Quaternion.Euler(right ? kHitFacingRight : kHitFacingLeft);
        }

        IEnumerator MoveSequence(string clip, bool waitForOverlay)
        {
            SetRepeatOnBoth(false);
            PlayOnBoth(clip, false);
            for (IEnumerator w = WaitWhilePlaying(animation); w.MoveNext();)
                yield return w.Current;
            if (waitForOverlay)
                for (IEnumerator w = WaitWhilePlaying(overlay); w.MoveNext();)
                    yield return w.Current;
            for (IEnumerator w = WaitForBodyLoop(); w.MoveNext();)
                yield return w.Current;
            StopSequence(true);
        }

        IEnumerator ChargeSequence()
        {
            state = 1;
            // Charged again before a release: the glow of the first charge goes back before the new one.
            DropChargeEffect();
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject spawned = pool ? pool.Spawn(KindClips.kChargeEffectPrefab, false, Vector3.zero, false) : null;
            chargeEffect = spawned ? spawned.GetComponent<Animator>() : null;
            if (spawned)
            {
                ChargeEffectFollow follow = spawned.GetComponent<ChargeEffectFollow>();
                bool facesLeft = facingSource && facingSource.direction == Flow.Direction.Left;
                Vector3 offset = chargeEffectOffset;
                offset.x *= facesLeft ? -1f : 1f;
                if (follow)
                    follow.Follow(chargeAnchor, offset);
                spawned.SetActive(true);
                if (chargeEffect)
                    chargeEffect.Play(KindClips.kChargeState);
            }
            PlayOnBoth(KindClips.kPartCharging, false);
            for (IEnumerator w = WaitWhilePlaying(animation); w.MoveNext();)
                yield return w.Current;
            StopSequence(true);
        }

        void OnChargeEnded()
        {
            CompClipEntry charged = animation ? animation.GetClip(KindClips.kPartChargedIdle) : null;
            if (charged != null)
                SetIdleOnBoth(charged.name);
            if (animation)
                animation.PlayDefault(true);
            if (overlay)
                overlay.PlayDefault(true);
        }

        IEnumerator ReleaseSequence()
        {
            SetRepeatOnBoth(false);
            PlayOnBoth(KindClips.kPartRelease, false);
            CharacterAnimation active = animation ? animation.GetActiveAnimation() : null;
            while (active && active.IsPlaying && active.currentFrame < kReleaseStateFrame)
                yield return null;
            if (chargeEffect)
                chargeEffect.Play(KindClips.kReleaseState);
            while (active && active.IsPlaying && active.currentFrame < kFlickerStartFrame)
                yield return null;
            SetReleaseShown(true);
            int lastFrame = -1;
            while (active && active.IsPlaying && active.currentFrame < kFlickerEndFrame)
            {
                if (active.currentFrame != lastFrame)
                {
                    lastFrame = active.currentFrame;
                    Flicker();
                }
                yield return null;
            }
            SetReleaseShown(false);
            while (active && active.IsPlaying)
                yield return null;
            DropChargeEffect();
            SetIdleOnBoth(KindClips.kPartIdle);
            state = 0;
            for (IEnumerator w = WaitForBodyLoop(); w.MoveNext();)
                yield return w.Current;
            StopSequence(true);
        }

        void Flicker()
        {
            if (flickerSprite)
            {
                Vector3 scale = flickerSprite.GetScale();
                scale.y = scale.y == 1f ? kFlickerScale : 1f;
                flickerSprite.SetScale(scale);
            }
            if (spinObject)
                spinObject.transform.localRotation = Quaternion.Euler(0f, 0f, NorvoEngine.Random.Range(0f, 360f));
        }

        void SetReleaseShown(bool shown)
        {
            if (flickerSprite)
                flickerSprite.gameObject.SetActive(shown);
            if (spinObject)
                spinObject.gameObject.SetActive(shown);
        }

        // The charge glow back to its pool (also the stop operation the boss's absorption calls).
        public void DropChargeEffect()
        {
            if (chargeEffect)
                ObjectPool.DespawnStatic(chargeEffect.gameObject, false);
            chargeEffect = null;
        }

        // Also when the release is cut off.
        void OnReleaseEnded()
        {
            SetReleaseShown(false);
            DropChargeEffect();
            SetIdleOnBoth(KindClips.kPartIdle);
            state = 0;
            OnHurtDone();
        }

        IEnumerator VanishSequence()
        {
            if (animation)
                animation.gameObject.SetActive(false);
            if (overlay)
            {
                overlay.gameObject.SetActive(true);
                if (overlay.HasClip(KindClips.kPartVanish))
                    overlay.Play(KindClips.kPartVanish, false, true, false);
                CharacterAnimation active = overlay.GetActiveAnimation();
                overlay.SetOverlayColor(Color.white);
                float length = active ? active.Duration : 0f;
                fadeTween = Lerpwork.To(overlay, length,
                                        new LerpworkParams().Prop(kOverlayProperty, kClearWhite).Ease(EaseKind.QuadIn));
                while ((fadeTween != null && !fadeTween.isComplete && !fadeTween.isDestroyed) || (active && active.IsPlaying))
                    yield return null;
            }
            StopSequence(true);
        }

        void OnVanishEnded()
        {
            if (fadeTween != null)
                fadeTween.Kill();
            fadeTween = null;
            if (overlay)
                overlay.SetOverlayColor(kClearWhite);
            if (animation)
                animation.gameObject.SetActive(true);
            SetIdleOnBoth(KindClips.kPartIdle);
            ResyncIdle();
        }

        // Ends without StopSequence: it stays registered until the next sequence.
        IEnumerator ReviveSequence()
        {
            PlayOnBoth(KindClips.kPartRevive, false);
            for (IEnumerator w = WaitWhilePlaying(animation); w.MoveNext();)
                yield return w.Current;
        }

        protected override IEnumerator DefeatSequence()
        {
            if (owner && owner.stats && owner.stats.values.currentHP == 0)
                yield break;
            SetRepeatOnBoth(false);
            PlayOnBoth(KindClips.StandardDefeat, false);
            PlayRandomSound(sounds.defeatSounds);
            CharacterAnimation active = animation ? animation.GetActiveAnimation() : null;
            KillPulses(false);
            float length = active ? active.Duration : 0f;
            FadeToWhite(animation, length);
            FadeToWhite(overlay, length);
            while (active && active.IsPlaying)
                yield return null;
            SpawnColliderDefeatEffect();
            StopSequence(true);
        }

        internal static void FadeToWhite(TintableAnimationController controller, float length)
        {
            if (!controller)
                return;
            controller.SetOverlayColor(kClearWhite);
            Lerpwork.To(controller, length, new LerpworkParams().Prop(kOverlayProperty, Color.white).Ease(EaseKind.Linear));
        }

        protected override IEnumerator FlashSequence(float duration)
        {
            if (animation)
                animation.SetFlashColor();
            if (overlay)
                overlay.SetFlashColor();
            yield return new WaitForSeconds(duration);
            if (animation)
                animation.RestoreOverlayColor();
            if (overlay)
                overlay.RestoreOverlayColor();
            EndFlash();
        }
    }
}
