using Battle;
using Flow;

namespace Persistence
{
    // A party member's saved records, each the record text of a serialisable object one of its components
    // holds, under a record prefix followed by the name of its Character: record 1 is its level progress,
    // record 2 the stat values of its battle character's stats, record 3 its badge slots.
    public partial class SaveUtility
    {
        // Where earlier versions kept records 1 and 3; still read when the record is not under its prefix.
        public const string kLegacyCharacterKeyPrefix = SaveNames.LegacyCharacterKeyPrefix;
        public const string kLegacyLevelProgressPart = "levelProgress";
        public const string kLegacyBadgesPart = "badges";

        public static string LegacyCharacterKey(Character character, string part)
        {
            return kLegacyCharacterKeyPrefix + character + "_" + part;
        }

        public static string CharacterRecordKey(string prefix, Character character) { return prefix + character; }

        // Writes the member's three records (without saving), then saves when saveNow.
        public static void SaveCharacter(PlayerCharacter member, bool saveNow)
        {
            if (!member)
            {
                NorvoEngine.Debug.LogError("SaveUtility: SaveCharacter needs a party member");
                return;
            }
            SaveCharacterRecord1(member, false);
            SaveCharacterRecord2(member, false);
            SaveCharacterRecord3(member, false);
            if (saveNow)
                Save();
        }

        // The level progress; false when the member has no CharacterLevel.
        public static bool SaveCharacterRecord1(PlayerCharacter member, bool saveNow)
        {
            CharacterLevel level = member ? member.characterLevel : null;
            if (member && !level)
                level = member.GetComponent<CharacterLevel>();
            if (!level)
                return false;
            StoreRecord(SaveNames.CharacterRecord1Prefix, member.GetCharacter(), kLegacyLevelProgressPart,
                        level.progress, saveNow);
            return true;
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

        // The badge slots; false when the member has no CharacterBadges.
        public static bool SaveCharacterRecord3(PlayerCharacter member, bool saveNow)
        {
            CharacterBadges badges = member ? member.GetBadges() : null;
            if (!badges)
                return false;
            StoreRecord(SaveNames.CharacterRecord3Prefix, member.GetCharacter(), kLegacyBadgesPart, badges.data,
                        saveNow);
            return true;
        }

        // Null when nothing is saved for the character (or the record is damaged, which is logged).
        public static CharacterLevelData LoadCharacterRecord1(Character character)
        {
            return LoadRecord<CharacterLevelData>(SaveNames.CharacterRecord1Prefix, character,
                                                  kLegacyLevelProgressPart);
        }

        public static CharacterStatsData LoadCharacterRecord2(Character character)
        {
            return GetObject<CharacterStatsData>(CharacterRecordKey(SaveNames.CharacterRecord2Prefix, character));
        }

        public static CharacterBadgesData LoadCharacterRecord3(Character character)
        {
            return LoadRecord<CharacterBadgesData>(SaveNames.CharacterRecord3Prefix, character, kLegacyBadgesPart);
        }

        // The member's level progress alone, as levelling up stores it.
        public static void SaveLevelProgress(PlayerCharacter member, bool saveNow) { SaveCharacterRecord1(member, saveNow); }

        // A record written under its prefix replaces the copy an earlier version kept under the old key.
        static void StoreRecord(string prefix, Character character, string legacyPart, object record, bool saveNow)
        {
            SetObject(CharacterRecordKey(prefix, character), record);
            string legacy = LegacyCharacterKey(character, legacyPart);
            if (HasKey(legacy))
                DeleteKey(legacy, false);
            if (saveNow)
                Save();
        }

        static T LoadRecord<T>(string prefix, Character character, string legacyPart) where T : class
        {
            string key = CharacterRecordKey(prefix, character);
            if (HasKey(key))
                return GetObject<T>(key);
            string legacy = LegacyCharacterKey(character, legacyPart);
            return HasKey(legacy) ? GetObject<T>(legacy) : null;
        }
    }
}
