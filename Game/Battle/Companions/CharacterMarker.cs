using NorvoEngine;

namespace Battle
{
    // A character's marker of the battle HUD: three flags the HUD reads; a new battle sets the second
    // and third.
    public class CharacterMarker : MonoBehaviour
    {
        public bool flagA;
        public bool flagB;
        public bool flagC;

        public void ResetForBattle()
        {
            flagB = true;
            flagC = true;
        }
    }
}
