using NorvoEngine;

namespace Battle
{
    // Opens the command menu from a party member. For now the class-wide layout switch the battle sets.
    public class BattleMenuTrigger : MonoBehaviour
    {
        public const int kWorldMode = 0;
        public const int kBattleMode = 1;

        public static int menuMode;
    }
}
