using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Battle
{
    // The cue of one timed tap: while an action's window is open the star sits on the character concerned
    // and shrinks over exactly the window's length; when the action reports the window resolved it flashes,
    // leaves a burst and goes. Judging the tap is the action's business. A player who keeps missing gets a
    // hint that stops the game's clock until the next touch-down; the clock is held through PauseState, so
    // a star switched off meanwhile (re-shown, the battle over) gives the hold back.
    public class TapStar : MonoBehaviour
    {
        public const string kAttackSprite = "TapStarAttack";
        public const string kBlockSprite = "TapStarBlock";
        public const string kAttackState = "AttackStar";
        public const string kBlockState = "BlockStar";
        public const string kColorProperty = "_Color";
        public const string kAttackHintKey = "AttackTapHint";
        public const string kBlockHintKey = "BlockTapHint";
        public const string kHintTable = "Common";
        public const string kHintKey = "TapStarHint";

        // The shrink animations' authored lengths at speed 1, seconds: the speed is length / window.
        public const float kAttackLength = 0.208f;
        public const float kBlockLength = 0.18333f;
        // Seconds into the window before a hint appears.
        public const float kAttackHintDelay = 0.05f;
        public const float kBlockHintDelay = 0.15f;
        public const float kFlashScale = 1.75f;
        public const float kResolveHold = 0.1f; // seconds the flash stays
        // The blue of the star's sprite at the window's end: it falls from 1 as the star shrinks, so the star
        // warms as its window runs out (and the lesson strike, which watches that blue, knows it shrinks).
        public const float kShrunkBlue = 0.5f;
        const string kHintSortingLayer = "HUD";
        const int kHintTextType = 7;
        static readonly Vector3 kHintTextPosition = new Vector3(0f, 10f, 0f);
        const int kPointerEffect = 2;
        static readonly Vector3 kPointerOffset = new Vector3(-45f, 65f, 0f);

        static readonly Dictionary<TapStarType, string> spriteNames = new Dictionary<TapStarType, string>();

        static TapStar()
        {
            spriteNames[TapStarType.Attack] = kAttackSprite;
            spriteNames[TapStarType.Block] = kBlockSprite;
        }

        public Animator animator;
        // The star material's colour property the star fades in and flashes; empty for a star drawn with a
        // collection's shared material, whose colour would tint every sprite of the collection.
        public string colorProperty = kColorProperty;
        public sp2dBaseSprite starSprite;
        public sp2dBaseSprite flash;
        public GameObject burstPrefab;
        BattleCharacter target;
        BattleAction action;
        TapStarType type;
        bool holdingTime; // the hint stopped the clock and has not given it back
        bool shrinking;
        float shrinkTime, windowLength;
        System.Action resolvedHandler;

        public BattleCharacter GetTarget() { return target; }
        public BattleAction GetAction() { return action; }
        public TapStarType GetStarType() { return type; }
        public bool IsHoldingTime() { return holdingTime; }

        void OnEnable()
        {
            if (animator)
                animator.enabled = false;
        }

        public void Show(BattleCharacter target, float duration, BattleAction action, TapStarType type)
        {
            if (gameObject.activeSelf)
                gameObject.SetActive(false);
            if (!target || !action)
            {
                Debug.LogError("TapStar " + name + ": shown without a target or an action");
                return;
            }
            if (type == TapStarType.Block && !target.combatFlags.canBlock)
                return;
            this.target = target;
            this.type = type;
            this.action = action;
            action.TapResolved += ResolvedHandler;
            transform.position = target.GetTapStarPoint();
            if (starSprite)
            {
                starSprite.SetSpriteByName(spriteNames[type]);
                if (target.animation)
                    starSprite.SetSortingOrder(target.animation.GetSortingOrder());
            }
            gameObject.SetActive(true);
            SetMaterialColor(new Color(1f, 1f, 1f, 0f));
            shrinking = duration > 0f;
            shrinkTime = 0f;
            windowLength = duration;
            SetShrinkColor(0f);
            float length = type == TapStarType.Attack ? kAttackLength : kBlockLength;
            if (animator)
            {
                animator.Play(type == TapStarType.Attack ? kAttackState : kBlockState, -1, 0f);
                animator.enabled = true;
                animator.speed = duration > 0f ? length / duration : 0f;
            }
            BattleSettings settings = BattleSettings.Instance;
            if (!settings)
                return;
            if (type == TapStarType.Block && BattleAction.missedDefensiveWindowsInRow >= settings.countB)
                StartCoroutine(ShowHint(Language.GetText(kBlockHintKey, kHintTable), kBlockHintDelay));
            else if (type == TapStarType.Attack && BattleAction.missedWindowsInRow >= settings.countA)
                StartCoroutine(ShowHint(Language.GetText(kAttackHintKey, kHintTable), kAttackHintDelay));
        }

        // Game time, like the shrink's animator: a stopped clock holds the colour where it is.
        void Update()
        {
            if (!shrinking)
                return;
            shrinkTime += Time.deltaTime;
            SetShrinkColor(Mathf.Clamp01(shrinkTime / windowLength));
        }

        void SetShrinkColor(float shrunk)
        {
            if (starSprite)
                starSprite.SetColor(new Color(1f, 1f, 1f - (1f - kShrunkBlue) * shrunk, 1f));
        }

        IEnumerator ShowHint(string text, float delay)
        {
            yield return SecondsWaits.For(delay);
            if (!animator || !animator.enabled)
                yield break;
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            ScreenLayers layers = ScreenLayers.Instance;
            presenter.ShowText(kHintTextType, text, kHintTextPosition, 0f, kHintKey);
            presenter.ShowEffectA(kPointerEffect, kPointerOffset, layers ? layers.anchor3 : null, 0,
                                  kHintSortingLayer);
            PauseState.GetInstance().Hold();
            holdingTime = true;
            // Rendered frames go on at a time scale of 0, so this still looks every frame. Any touch ends it,
            // one on the pause menu too, but not the press on a pause button that pauses over it.
            while (!Input.GetMouseButtonDown(0) || PauseButton.IsPointerOver())
                yield return null;
            EndHint();
        }

        void EndHint()
        {
            if (!holdingTime)
                return;
            holdingTime = false;
            PauseState.GetInstance().Release();
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            presenter.HideText(kHintKey);
            presenter.HideEffectA();
        }

        // One delegate for every subscription: a method group converts to a new one each time a star shows.
        System.Action ResolvedHandler { get { return resolvedHandler ?? (resolvedHandler = OnTapResolved); } }

        void OnTapResolved()
        {
            if (action)
                action.TapResolved -= ResolvedHandler;
            if (gameObject.activeInHierarchy)
                StartCoroutine(Resolve());
        }

        // A star resolves at every answered window: one run serves every resolve, started afresh each time.
        // The star's deactivation stops it (an inactive object runs no coroutines) before the star can be
        // shown and resolved again, so the run is never driven twice at once.
        ResolveRun resolveRun;

        IEnumerator Resolve() { return (resolveRun ?? (resolveRun = new ResolveRun(this))).Restart(); }

        // The flash shown and the burst spawned; returns the hold.
        object BeginResolve()
        {
            if (animator)
                animator.enabled = false;
            shrinking = false;
            SetMaterialColor(Color.white);
            if (flash)
            {
                flash.SetScale(new Vector3(kFlashScale, kFlashScale, kFlashScale));
                flash.SetColor(Color.white);
            }
            ObjectPool pool = ObjectPool.GetInstance();
            if (burstPrefab && pool && target)
                pool.Spawn(burstPrefab.name, false, target.GetTapStarPoint(), true);
            return SecondsWaits.For(kResolveHold);
        }

        // The resolve's steps: the flash at the first, the star hidden after the hold.
        sealed class ResolveRun : StepRun
        {
            readonly TapStar star;

            internal ResolveRun(TapStar star) { this.star = star; }

            internal ResolveRun Restart()
            {
                Rewind();
                return this;
            }

            public override bool MoveNext()
            {
                switch (step)
                {
                case 0:
                    step = 1;
                    current = star.BeginResolve();
                    return true;
                case 1:
                    step = 2;
                    current = null;
                    star.gameObject.SetActive(false);
                    return false;
                default:
                    return false;
                }
            }
        }

        void SetMaterialColor(Color color)
        {
            Renderer shown = starSprite ? starSprite.GetCachedRenderer() : null;
            Material material = shown ? shown.sharedMaterial : null;
            if (material && !string.IsNullOrEmpty(colorProperty) && material.HasProperty(colorProperty))
                material.SetColor(colorProperty, color);
        }

        void OnDisable()
        {
            EndHint();
            shrinking = false;
            if (flash)
                flash.SetScale(Vector3.one);
            target = null;
            if (action)
                action.TapResolved -= ResolvedHandler;
            action = null;
        }
    }
}
