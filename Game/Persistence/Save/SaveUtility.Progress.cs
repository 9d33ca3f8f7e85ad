using Battle;
using Flow;

namespace Persistence
{
    // A party member's level progress and badge slots, stored as record texts under its Character.
    public partial class SaveUtility
    {
        public const string kLevelProgressPart = "levelProgress";
        public const string kBadgesPart = "badges";

        public static void SaveLevelProgress(PlayerCharacter member, bool saveNow)
        {
            CharacterLevel level = member ? member.GetComponent<CharacterLevel>() : null;
            if (!level)
                return;
            SetObject(CharacterKey(member.GetCharacter(), kLevelProgressPart), level.progress);
            if (saveNow)
                Save();
        }

        // Null when nothing is saved for the character (or the record is damaged, which is logged).
        public static CharacterLevelData LoadLevelProgress(Character character)
        {
            string key = CharacterKey(character, kLevelProgressPart);
            return HasKey(key) ? GetObject<CharacterLevelData>(key) : null;
        }

        public static void SaveBadges(PlayerCharacter member, bool saveNow)
        {
            CharacterBadges badges = member ? member.GetComponent<CharacterBadges>() : null;
            if (!badges)
                return;
            SetObject(CharacterKey(member.GetCharacter(), kBadgesPart), badges.data);
            if (saveNow)
                Save();
        }

        public static CharacterBadgesData LoadBadges(Character character)
        {
            string key = CharacterKey(character, kBadgesPart);
            return HasKey(key) ? GetObject<CharacterBadgesData>(key) : null;
        }
    }
}
