using System;
using System.Collections.Generic;
using System.Runtime.Serialization;

namespace Persistence
{
    // All saved progress: named strings and named integers, each list in insertion order with a key at
    // most once. Keys compare ordinally; the two lists are independent, so one key may name a string and
    // an integer. Written whole into the save file and the cloud document (SaveFormat).
    [Serializable]
    public class GameData : ISerializable
    {
        public List<GameDataStringEntry> stringEntries = new List<GameDataStringEntry>();
        public List<GameDataIntEntry> intEntries = new List<GameDataIntEntry>();
        // -1 while fresh; after a read, the format version the stream carried.
        public int loadedVersion = -1;
        public int formatVersion = SaveNames.FormatVersion;

        public GameData() {}

        protected GameData(SerializationInfo info, StreamingContext context)
        {
            loadedVersion = info.GetInt32(SaveNames.FormatVersionMember);
            var strings = (GameDataStringEntry[])info.GetValue(SaveNames.StringEntriesMember, typeof(GameDataStringEntry[]));
            var ints = (GameDataIntEntry[])info.GetValue(SaveNames.IntEntriesMember, typeof(GameDataIntEntry[]));
            stringEntries = new List<GameDataStringEntry>(strings ?? new GameDataStringEntry[0]);
            intEntries = new List<GameDataIntEntry>(ints ?? new GameDataIntEntry[0]);
        }

        public void GetObjectData(SerializationInfo info, StreamingContext context)
        {
            info.AddValue(SaveNames.FormatVersionMember, formatVersion);
            info.AddValue(SaveNames.StringEntriesMember, stringEntries.ToArray());
            info.AddValue(SaveNames.IntEntriesMember, intEntries.ToArray());
        }

        public void SetString(string key, string value)
        {
            GameDataStringEntry entry = stringEntries.Find(e => string.Equals(e.key, key, StringComparison.Ordinal));
            if (entry != null)
                entry.value = value;
            else
                stringEntries.Add(new GameDataStringEntry(key, value));
        }

        public string GetString(string key)
        {
            GameDataStringEntry entry = stringEntries.Find(e => string.Equals(e.key, key, StringComparison.Ordinal));
            return entry != null ? entry.value : null;
        }

        public void SetInt(string key, int value)
        {
            GameDataIntEntry entry = intEntries.Find(e => string.Equals(e.key, key, StringComparison.Ordinal));
            if (entry != null)
                entry.value = value;
            else
                intEntries.Add(new GameDataIntEntry(key, value));
        }

        public int GetInt(string key, int defaultValue)
        {
            GameDataIntEntry entry = intEntries.Find(e => string.Equals(e.key, key, StringComparison.Ordinal));
            return entry != null ? entry.value : defaultValue;
        }

        public bool HasKey(string key)
        {
            return stringEntries.Exists(e => string.Equals(e.key, key, StringComparison.Ordinal)) ||
                   intEntries.Exists(e => string.Equals(e.key, key, StringComparison.Ordinal));
        }

        public void DeleteKey(string key)
        {
            int strings = stringEntries.FindIndex(e => string.Equals(e.key, key, StringComparison.Ordinal));
            if (strings >= 0)
                stringEntries.RemoveAt(strings);
            int ints = intEntries.FindIndex(e => string.Equals(e.key, key, StringComparison.Ordinal));
            if (ints >= 0)
                intEntries.RemoveAt(ints);
        }
    }
}
