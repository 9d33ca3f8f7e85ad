namespace Persistence
{
    // Every name the stored data depends on: save-stream members, wire names, keys, file and document
    // names. Saves already on devices read only while these stay as they are.
    public static class SaveNames
    {
        // Save stream members, in the order they are written.
        public const string FormatVersionMember = "version";
        public const string StringEntriesMember = "strings";
        public const string IntEntriesMember = "ints";

        public const int FormatVersion = 1;

        public const string SaveFileName = "save.dat";
        public const string CloudDocumentName = "save.dat";
        // A save that does not read is moved aside under this suffix before anything replaces it.
        public const string DamagedSuffix = ".damaged";
        public const string WritingSuffix = ".writing";

        // Larger files or cloud copies are refused unread (bytes).
        public const long MaximumSaveBytes = 4 * 1024 * 1024;
        // The most array elements one stream may declare: the formatter allocates a declared length
        // before it reads an element, so a few bytes could otherwise claim gigabytes.
        public const long MaximumStreamElements = 1 << 20;

        public const string ProgressKey = "progress";
        public const string CharacterRecord1Prefix = "character.";
        public const string CharacterRecord2Prefix = "stats.";
        public const string CharacterRecord3Prefix = "badges.";

        // Where earlier versions kept character records 1 and 3 (followed by the character and the part).
        public const string LegacyCharacterKeyPrefix = "character_";

        public const string MigrationDonePreference = "migratedFromKeyValueStore";
        public const string CounterPreference = "saveCounter";
        public const string CounterKey = "saveCounter";

        // What earlier versions kept in the key-value store, copied once by the import, in this order.
        public static readonly string[] ImportedStringKeys = {
            "party",       "partyLevels",  "partyStats",  "abilities", "badges",   "equipment",
            "questLog",    "worldState",   "shopState",   "settings",  "tutorial", "achievements",
        };
        public static readonly string[] ImportedIntKeys = { "coins", "gems", "playTime", "lastLevel" };
        // Followed by an inventory index from 0.
        public static readonly string[] ImportedIndexPrefixes = { "item", "itemNew" };
    }
}
