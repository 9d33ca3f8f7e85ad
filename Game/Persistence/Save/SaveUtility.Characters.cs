using Battle;
using Flow;

namespace Persistence
{
    // A party member's saved state, under keys built from its Character: for now its stat values and its
    // current HP (the level progress joins them with the character levels).
    public partial class SaveUtility
    {
        public const string kCharacterKeyPrefix = "character_";

        public static string CharacterKey(Character character, string part)
        {
            return kCharacterKeyPrefix + character + "_" + part;
        }

        public static void SaveCharacter(PlayerCharacter member, bool saveNow)
        {
            BattleCharacter combatant = member ? member.GetCombatant() : null;
            if (!combatant || !combatant.stats)
            {
                NorvoEngine.Debug.LogError("SaveUtility: SaveCharacter needs a party member with stats");
                return;
            }
            Character character = member.GetCharacter();
            CharacterStatsData values = combatant.stats.values;
            GameData data = GetSaveData();
            data.SetInt(CharacterKey(character, "maxHP"), values.maxHP);
            data.SetInt(CharacterKey(character, "attack"), values.attack);
            data.SetInt(CharacterKey(character, "defense"), values.defense);
            data.SetInt(CharacterKey(character, "critical"), values.critical);
            data.SetInt(CharacterKey(character, "currentHP"), values.currentHP);
            if (saveNow)
                Save();
        }
    }
}
