using System;
using System.Collections;
using Flow;
using NorvoEngine;
using SpriteToolkit;

namespace Battle
{
    // The combatant drawn by a sprite that an engine Animator plays, instead of a timeline animation. It
    // keeps the base's data, events, damage and sequences, but its reactions finish at once, it never
    // carries status effects, and its defeat is one animator state and a fixed wait.
    public class SpriteBattleCharacter : BattleCharacter
    {
        public const string kHurtSprite = "straw_dummy_hurt";
        public const string kIdleSprite = "straw_dummy_idle";
        public const string kDefeatState = "Defeat";
        public const float kDefeatSeconds = 1.5f; // whatever the state's length

        public SpriteRig spriteRig;
        public Animator animator;
        public sp2dBaseSprite sprite; // copied from spriteRig by InitSprite

        // Replaces the base's start-up: no companions, hit collider or centre offset for this kind.
        protected override void Awake()
        {
            if (!stats)
                stats = GetComponent<CharacterStats>();
            if (!animationHelper && spriteRig)
                animationHelper = spriteRig.GetComponent<CharacterAnimationHelper>();
            headOffset = transform.position;
            if (facingSource)
                facingSource.FacingChanged += OnFacingChanged;
        }

        void OnDestroy()
        {
            if (facingSource)
                facingSource.FacingChanged -= OnFacingChanged;
        }

        // Keeps the strike point on the side the character faces.
        public void OnFacingChanged()
        {
            if (!strikePoint || !facingSource)
                return;
            Vector3 local = strikePoint.localPosition;
            Direction d = facingSource.direction;
            if ((d == Direction.Left && local.x > 0f) || (d == Direction.Right && local.x < 0f))
                local.x = -local.x;
            strikePoint.localPosition = local;
        }

        // Component messages of the engine; the game never calls them.
        public void InitSprite() { sprite = spriteRig ? spriteRig.sprite : null; }

        public void ResetLook()
        {
            if (spriteRig)
                spriteRig.baseColor = Color.white;
            if (sprite)
                sprite.SetSpriteByName(kIdleSprite);
        }

        // Without a sprite the bounds are an empty box at the character's position.
        public override Bounds GetBounds() { return sprite ? sprite.GetBounds() : new Bounds(transform.position, Vector3.zero); }

        public override Vector3 GetCenter() { return transform.position; }

        public override void ResetForBattle()
        {
            if (!Application.isPlaying)
                return;
            if (stats)
                stats.ResetForBattle();
            if (sprite)
                sprite.SetColor(Color.white);
            ClearStatusEffects();
            inBattleStance = false;
            RefreshIdle();
        }

        public override void RefreshIdle() {}

        // No status effect is ever added, and nothing is raised.
        public override void AddStatusEffect(Type effectClass, int turns, string iconName) {}

        protected override void OnLeaveStanceDone() {}
        protected override void OnStanceDone() { RefreshIdle(); }

        protected override IEnumerator LeaveStanceSequence() { return FinishAtOnce(); }
        protected override IEnumerator StanceSequence() { return FinishAtOnce(); }
        protected override IEnumerator FixedClipSequence() { return FinishAtOnce(); }
        protected override IEnumerator HurtSequence() { return FinishAtOnce(); }

        protected override IEnumerator IdleSequence(bool restart) { yield break; }

        IEnumerator FinishAtOnce()
        {
            StopSequence(true);
            yield break;
        }

        // Its completion is Remove.
        protected override IEnumerator DefeatSequence()
        {
            if (animator)
                animator.Play(kDefeatState);
            yield return new WaitForSeconds(kDefeatSeconds);
            StopSequence(true);
        }

        // The animator is off meanwhile, so that it does not change the sprite.
        protected override IEnumerator FlashSequence(float duration)
        {
            if (sprite)
                sprite.SetSpriteByName(kHurtSprite);
            if (animator)
                animator.enabled = false;
            Color remembered = spriteRig ? spriteRig.displayColor : Color.white;
            if (spriteRig)
                spriteRig.displayColor = Color.white;
            yield return new WaitForSeconds(duration);
            if (spriteRig)
                spriteRig.displayColor = remembered;
            if (animator)
                animator.enabled = true;
            flashSequence = null;
        }
    }
}
