using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // A holder of combatants, filled in the scene.
    public class BattleCharacterGroup : MonoBehaviour
    {
        public List<BattleCharacter> characters = new List<BattleCharacter>();
    }
}
