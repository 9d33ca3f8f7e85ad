using Battle;
using NorvoEngine;
using SpriteToolkit;

namespace Flow
{
    // A pooled bar over a battle character: a nine-slice frame, a fill at the character's health fraction
    // and a coloured trail behind it that lags after damage. It shows itself on damage and heals and fades
    // out on its own. Owned by a HealthBarHost, which takes it from the pool and gives it back. Main thread.
    public class HealthBar : MonoBehaviour
    {
        public static readonly Color kFadeTarget = new Color(1, 1, 1, 0);
        public const float kVerticalGap = -10f; // world units below the character
        public const float kTrailSpeed = 10f;   // x-scale units per second
        public const float kTrailHold = 0.3f;   // seconds after damage before the trail moves
        public const float kFadeDelay = 1.0f;   // seconds the bar stays after the trail caught up
        public const float kFadeSeconds = 0.3f;
        const string kColorProperty = "color";

        // Sprite set A (styles 0 and 1) and B (style 2).
        public sp2dNineSliceSprite frameA, frameB;
        public sp2dBaseSprite trailA, trailB;
        public sp2dBaseSprite fillA, fillB;
        public int barSpriteSize = 4; // native size of the bar sprites, world units
        public Vector3 offset;
        BattleCharacter character;
        sp2dNineSliceSprite frame;
        sp2dBaseSprite trail, fill;
        float marginX, marginY, fillSpriteHeight;
        Color trailColor;
        float fullFillScale;
        float trailHold;
        float fadeTimer;
        bool enabledForDisplay = true;
        float width = 40f;
        float height = 9f;
        bool extraFlag;
        int style;
        bool styled;

        // A pooled bar is bound, sized and hit before it is first shown, that is before its start: its
        // sprites are chosen on first use instead, and its start applies the style only when nothing did
        // yet (a second application at the first show would put the trail back on the fill).
        void Start() { EnsureStyled(); }

        void EnsureStyled()
        {
            if (!styled)
                ApplyStyle();
        }

        public BattleCharacter GetCharacter() { return character; }

        public void SetCharacter(BattleCharacter shown) { SetCharacter(shown, Vector3.zero); }

        public void SetCharacter(BattleCharacter shown, Vector3 placementOffset)
        {
            if (ReferenceEquals(shown, character) && shown)
                return;
            EnsureStyled();
            Unsubscribe();
            character = shown;
            offset = placementOffset;
            if (character)
            {
                character.DamageTaken += OnDamageTaken;
                character.Healed += OnHealed;
            }
            Follow();
            UpdateFill(true);
        }

        public void Unbind()
        {
            Unsubscribe();
            character = null;
        }

        void Unsubscribe()
        {
            if (ReferenceEquals(character, null))
                return;
            character.DamageTaken -= OnDamageTaken;
            character.Healed -= OnHealed;
        }

        void OnDestroy()
        {
            Unsubscribe();
            for (int part = 0; part < fades.Length; ++part)
                Lerpwork.DropKept(fades[part]);
        }

        public void Follow()
        {
            if (!character)
                return;
            if (character.healthBarAnchor)
            {
                transform.position = character.healthBarAnchor.position;
                return;
            }
            Vector3 p = character.transform.position;
            Vector3 c = character.GetCenter();
            Bounds b = character.GetBounds();
            float k = character.GetDisplayScale().x;
            float x = (float)System.Math.Round(c.x + offset.x * k, System.MidpointRounding.ToEven);
            float y = (float)System.Math.Round(Mathf.Min(p.y + kVerticalGap, b.min.y + kVerticalGap) + offset.y,
                                               System.MidpointRounding.ToEven);
            transform.position = new Vector3(x, y, p.z);
        }

        public void ShowOpaque()
        {
            if (!enabledForDisplay)
                return;
            EnsureStyled();
            KillTweens();
            if (frame)
                frame.SetColor(Color.white);
            if (fill)
                fill.SetColor(Color.white);
            if (trail)
                trail.SetColor(trailColor);
            Follow();
            gameObject.SetActive(true);
        }

        public void ShowFor(float seconds)
        {
            fadeTimer = seconds;
            ShowOpaque();
        }

        public void Hide()
        {
            fadeTimer = 0f;
            gameObject.SetActive(false);
        }

        public void Deactivate() { gameObject.SetActive(false); }

        // The tweens write the sprites' colour fields; each step repaints the sprite's vertices from them.
        public void FadeOut(float duration)
        {
            fadeTimer = 0f;
            if (frame)
                Fade(0, frame, s_FadeTargetBox, duration);
            if (fill)
                Fade(1, fill, s_FadeTargetBox, duration);
            if (trail)
            {
                if (trailFadeBox == null || !SameColor(trailFadeFrom, trailColor))
                {
                    Color clear = trailColor;
                    clear.a = 0f;
                    trailFadeFrom = trailColor;
                    trailFadeBox = clear;
                }
                Fade(2, trail, trailFadeBox, duration);
            }
        }

        // The fades' ends as tweens' end values, boxed once (a box keeps its value); the trail's again
        // when the style changes its colour.
        static readonly object s_FadeTargetBox = kFadeTarget;
        object trailFadeBox;
        Color trailFadeFrom;
        // The frame's, the fill's and the trail's fade parameters and tweeners, each made on the first fade
        // of its sprite with the sprite's colour write as the update callback, and made again when the
        // style changes the sprite: a bar fades after every hit, so each fade's tweener is kept and played
        // again by the next.
        readonly sp2dBaseSprite[] fadedSprites = new sp2dBaseSprite[3];
        readonly LerpworkParams[] fadeParameters = new LerpworkParams[3];
        readonly LerpworkTweener[] fades = new LerpworkTweener[3];

        void Fade(int part, sp2dBaseSprite sprite, object end, float duration)
        {
            LerpworkParams fade = fadeParameters[part];
            if (fade == null || !ReferenceEquals(fadedSprites[part], sprite))
            {
                fade = fadeParameters[part] = new LerpworkParams().OnUpdate(sprite.ApplyColor);
                fadedSprites[part] = sprite;
            }
            fades[part] = Lerpwork.ToKept(fades[part], sprite, duration, fade.ReplaceProps(kColorProperty, end));
        }

        static bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

        // Every hit comes here, so it allocates nothing: the fades stop where they stand, kept for the next,
        // and any other tween of the bar's sprites ends.
        void KillTweens()
        {
            for (int part = 0; part < fades.Length; ++part)
                Lerpwork.StopKept(fades[part]);
            Kill(frameA);
            Kill(trailA);
            Kill(fillA);
            Kill(frameB);
            Kill(trailB);
            Kill(fillB);
        }

        static void Kill(sp2dBaseSprite sprite)
        {
            if (sprite)
                Lerpwork.Kill(sprite);
        }

        public void UpdateFill(bool moveTrail)
        {
            EnsureStyled();
            float fraction = character && character.stats ? character.stats.GetHealthFraction() : 1f;
            float x = fullFillScale * fraction;
            if (fill)
                SetScaleX(fill, x);
            if (moveTrail && trail)
                SetScaleX(trail, x);
        }

        static void SetScaleX(sp2dBaseSprite sprite, float x)
        {
            Vector3 scale = sprite.GetScale();
            scale.x = x;
            sprite.SetScale(scale);
        }

        void OnDamageTaken(int amount, bool flag)
        {
            UpdateFill(false);
            ShowOpaque();
            trailHold = kTrailHold;
            fadeTimer = kFadeDelay;
        }

        void OnHealed(int amount)
        {
            UpdateFill(true);
            ShowOpaque();
            fadeTimer = kFadeDelay;
        }

        void Update()
        {
            float dt = Time.deltaTime;
            float f = fill ? fill.GetScale().x : 0f;
            float t = trail ? trail.GetScale().x : 0f;
            if (trail && f < t)
            {
                if (trailHold > 0f)
                {
                    trailHold -= dt;
                    return;
                }
                t -= kTrailSpeed * dt;
                if (t <= f)
                {
                    t = f;
                    fadeTimer = kFadeDelay;
                }
                SetScaleX(trail, t);
                return;
            }
            if (fadeTimer > 0f)
            {
                fadeTimer -= dt;
                if (fadeTimer <= 0f)
                    FadeOut(kFadeSeconds);
            }
        }

        public void Layout()
        {
            styled = true;
            fullFillScale = width / barSpriteSize;
            if (frame)
                frame.SetDimensions(new Vector2(width + marginX, height + marginY));
            if (fill)
            {
                Vector3 s = fill.GetScale();
                fill.SetScale(new Vector3(s.x, height / fillSpriteHeight, s.z));
            }
            if (trail)
            {
                Vector3 s = trail.GetScale();
                trail.SetScale(new Vector3(s.x, (height - 2f) / barSpriteSize, s.z));
            }
            float frameY = 0f;
            if (frame)
            {
                Vector3 p = frame.transform.localPosition;
                frame.transform.localPosition = new Vector3(-0.5f * frame.Dimensions.x, p.y, p.z);
                frameY = p.y;
            }
            foreach (sp2dBaseSprite bar in new[] {fill, trail})
                if (bar)
                    bar.transform.localPosition = new Vector3(-0.5f * width, frameY, bar.transform.localPosition.z);
            UpdateFill(true);
        }

        public void ApplyStyle()
        {
            styled = true;
            foreach (Component part in new Component[] {frameA, trailA, fillA, frameB, trailB, fillB})
                if (part)
                    part.gameObject.SetActive(false);
            if (style >= 0 && style < HealthBarStyle.kStyles.Length)
            {
                HealthBarStyle row = HealthBarStyle.kStyles[style];
                frame = row.secondSet ? frameB : frameA;
                trail = row.secondSet ? trailB : trailA;
                fill = row.secondSet ? fillB : fillA;
                marginX = row.marginX;
                marginY = row.marginY;
                fillSpriteHeight = row.fillHeight;
                trailColor = row.trailColor;
                if (row.fillSprite != null && fill)
                    fill.SetSpriteByName(row.fillSprite);
            }
            foreach (Component part in new Component[] {frame, trail, fill})
                if (part)
                    part.gameObject.SetActive(true);
            if (trail)
                trail.SetColor(trailColor);
            Layout();
        }

        public bool IsEnabledForDisplay() { return enabledForDisplay; }

        public void SetEnabledForDisplay(bool value)
        {
            if (value != enabledForDisplay)
                enabledForDisplay = value;
        }

        public float GetWidth() { return width; }

        public void SetWidth(float value)
        {
            if (value == width)
                return;
            width = value;
            Layout();
        }

        public float GetHeight() { return height; }

        public void SetHeight(float value)
        {
            if (value == height)
                return;
            height = value;
            Layout();
        }

        public bool GetExtraFlag() { return extraFlag; }
        public void SetExtraFlag(bool value) { extraFlag = value; }

        public int GetStyle() { return style; }

        public void SetStyle(int value)
        {
            if (value == style)
                return;
            style = value;
            ApplyStyle();
        }
    }
}
