using NorvoEngine;
using SpriteToolkit;

namespace Battle
{
    // The look of a sprite-drawn combatant: its sprite and two colours. The base colour is the sprite's
    // resting tint; the display colour is what strikes whiten for a moment. The sprite is drawn in the
    // product of the two, so a change of either shows in the frame it is made.
    public class SpriteRig : MonoBehaviour
    {
        public sp2dBaseSprite sprite;
        public Color baseColor = Color.white;
        public Color displayColor = Color.white;

        void LateUpdate() { ApplyColors(); }

        public Color GetShownColor() { return baseColor * displayColor; }

        public void ApplyColors()
        {
            if (!sprite)
                return;
            Color shown = GetShownColor();
            if (sprite.GetColor() != shown)
                sprite.SetColor(shown);
        }
    }
}
