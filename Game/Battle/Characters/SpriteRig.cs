using NorvoEngine;
using SpriteToolkit;

namespace Battle
{
    // The look of a sprite-drawn combatant: its sprite and two colours. The base colour is the sprite's
    // resting tint; the display colour is what strikes whiten for a moment.
    public class SpriteRig : MonoBehaviour
    {
        public sp2dBaseSprite sprite;
        public Color baseColor = Color.white;
        public Color displayColor = Color.white;
    }
}
