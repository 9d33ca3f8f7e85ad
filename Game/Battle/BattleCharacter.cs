using NorvoEngine;

namespace Battle
{
    // The combatant component of every party member, ally and enemy.
    public class BattleCharacter : MonoBehaviour
    {
    }
}
