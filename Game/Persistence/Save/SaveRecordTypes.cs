using System;
using Battle;
using World;

namespace Persistence
{
    // The record class stored as record text under each key, so a record is read against the class it
    // must be before the game meets it.
    public static class SaveRecordTypes
    {
        // The record class under key, or null for keys whose values are plain text.
        public static Type Of(string key)
        {
            if (key == null)
                return null;
            if (key == SaveNames.ProgressKey)
                return typeof(ProgressData);
            if (key.StartsWith(SaveNames.CharacterRecord1Prefix, StringComparison.Ordinal))
                return typeof(CharacterLevelData);
            if (key.StartsWith(SaveNames.CharacterRecord2Prefix, StringComparison.Ordinal))
                return typeof(CharacterStatsData);
            if (key.StartsWith(SaveNames.CharacterRecord3Prefix, StringComparison.Ordinal))
                return typeof(CharacterBadgesData);
            if (key.StartsWith(SaveNames.LegacyCharacterKeyPrefix, StringComparison.Ordinal))
            {
                if (key.EndsWith("_" + SaveUtility.kLegacyLevelProgressPart, StringComparison.Ordinal))
                    return typeof(CharacterLevelData);
                if (key.EndsWith("_" + SaveUtility.kLegacyBadgesPart, StringComparison.Ordinal))
                    return typeof(CharacterBadgesData);
            }
            return null;
        }
    }
}
