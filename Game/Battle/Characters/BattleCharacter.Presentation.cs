using NorvoEngine;
using SpriteToolkit;

namespace Battle
{
    // What the health bar and the status-effect icons read of the character.
    public partial class BattleCharacter
    {
        public bool showsHealthBar = true; // when false the character gets no health bar
        public Transform healthBarAnchor;  // where the bar sits; none: below the character's bounds

        // The scale of the drawn figure (its x scales the bar's horizontal offset).
        public Vector3 GetDisplayScale() { return animation ? animation.transform.localScale : Vector3.one; }

        // The touch item whose click means the character was tapped; none without one.
        public sp2dUIItem GetTouchItem() { return tapTarget as sp2dUIItem; }
    }
}
