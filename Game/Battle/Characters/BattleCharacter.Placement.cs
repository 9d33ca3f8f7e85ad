using NorvoEngine;

namespace Battle
{
    // Where pictures that sit on the character are placed, relative to its position (world units).
    public partial class BattleCharacter
    {
        public Vector2 overlayAnchor; // a status overlay's offset; StatusOverlay adds its own -2.5 in y
    }
}
