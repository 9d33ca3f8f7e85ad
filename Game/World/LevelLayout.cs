using System.Collections.Generic;
using Battle;
using NorvoEngine;

namespace World
{
    // The level's layout on the exploration manager's object. For now the registry of the combatants'
    // animation helpers that the battle keeps up to date.
    public class LevelLayout : MonoBehaviour
    {
        public List<CharacterAnimationHelper> combatantRegistry = new List<CharacterAnimationHelper>();
    }
}
