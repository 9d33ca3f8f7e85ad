using NorvoEngine;
using SpriteToolkit;

namespace TimelineAnimation
{
    // A character controller with an overlay colour (drawn over the artwork by its alpha: the battle's
    // flashes and pulses) and a tint colour (multiplied into the artwork). Both are kept here and pushed
    // into whichever clip becomes active, and into the optional stand-in sprite of characters drawn
    // without clips. overlayColor and tintColor are the tween property names.
    public class TintableAnimationController : CharacterAnimationController
    {
        public sp2dBaseSprite sprite;
        public Color defaultOverlayColor = new Color(0f, 0f, 0f, 0f);
        public Color overlay = new Color(0f, 0f, 0f, 0f);
        public Color tint = Color.white;
        // For characters whose resting look is the stand-in sprite and whose clips draw the whole
        // character (the game's party and enemies): the sprite is hidden while a clip that draws layers
        // plays and shown again with a clip that draws none, so the character is never drawn twice.
        public bool hideSpriteWhileClipDraws;

        public Color overlayColor
        {
            get { return overlay; }
            set { SetOverlayColor(value); }
        }

        public Color tintColor
        {
            get { return tint; }
            set { SetTintColor(value); }
        }

        public void SetOverlayColor(Color color)
        {
            overlay = color;
            ApplyColors();
        }

        public void RestoreOverlayColor() { SetOverlayColor(defaultOverlayColor); }

        public void ResetOverlay() { RestoreOverlayColor(); }

        public void SetFlashColor() { SetOverlayColor(Color.white); }

        public void SetTintColor(Color color)
        {
            if (color == tint)
                return;
            tint = color;
            ApplyColors();
        }

        public Color GetTintColor() { return tint; }

        public void SetSpriteHidden(bool hidden)
        {
            if (sprite)
                sprite.gameObject.SetActive(!hidden);
        }

        public override void PlayDefault(bool force)
        {
            base.PlayDefault(force);
            ApplyColors();
        }

        public override void Play(string clipName, bool force, bool interruptibleClip, bool clearQueue)
        {
            // A controller switched off (a broken gem's) plays nothing: neither the idle a clip's end asks
            // for nor a pose played on every member may show the gem again.
            if (!enabled)
                return;
            base.Play(clipName, force, interruptibleClip, clearQueue);
            ApplyColors();
            if (hideSpriteWhileClipDraws)
                SetSpriteHidden(ActiveClipDraws());
        }

        bool ActiveClipDraws()
        {
            CharacterAnimation active = GetActiveAnimation();
            return active && active.LayerObjects.Count > 0;
        }

        void ApplyColors()
        {
            CharacterAnimation active = GetActiveAnimation();
            if (active)
            {
                active.SetTint(overlay);
                active.SetLayerColor(tint);
            }
            if (sprite)
            {
                float a = Mathf.Clamp01(overlay.a);
                Color shown = tint * (1f - a) + new Color(overlay.r, overlay.g, overlay.b, tint.a) * a;
                shown.a = tint.a;
                sprite.SetColor(shown);
            }
        }
    }
}
