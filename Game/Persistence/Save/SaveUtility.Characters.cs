using Battle;
using Flow;

namespace Persistence
{
    // A party member's saved records, each the record text of a serialisable object one of its components
    // holds, under a record prefix followed by the name of its Character. Record 2 is the stat values of
    // its battle character's stats.
    public partial class SaveUtility
    {
        public const string kCharacterKeyPrefix = "character_";

        public static string CharacterKey(Character character, string part)
        {
            return kCharacterKeyPrefix + character + "_" + part;
        }

        public static string CharacterRecordKey(string prefix, Character character) { return prefix + character; }

        // Writes the member's records (without saving), then saves when saveNow.
        public static void SaveCharacter(PlayerCharacter member, bool saveNow)
        {
            if (!member)
            {
                NorvoEngine.Debug.LogError("SaveUtility: SaveCharacter needs a party member");
                return;
            }
            SaveCharacterRecord2(member, false);
            if (saveNow)
                Save();
        }

        // False when the member has no battle character with stats.
        public static bool SaveCharacterRecord2(PlayerCharacter member, bool saveNow)
        {
            BattleCharacter combatant = member ? member.GetCombatant() : null;
            if (!combatant || !combatant.stats)
                return false;
            SetObject(CharacterRecordKey(SaveNames.CharacterRecord2Prefix, member.GetCharacter()),
                      combatant.stats.values);
            if (saveNow)
                Save();
            return true;
        }

        // Null when nothing is saved for the character (or the record is damaged, which is logged).
        public static CharacterStatsData LoadCharacterRecord2(Character character)
        {
            return GetObject<CharacterStatsData>(CharacterRecordKey(SaveNames.CharacterRecord2Prefix, character));
        }
    }
}
