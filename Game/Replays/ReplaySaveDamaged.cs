// The replay save tool's damaged saves ("damage"): a whole save that continues in room 2 and its
// damaged forms, and key-value store files holding its progress damaged (ReplaySave.cs lists them).
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using Battle;
using Persistence;
using World;

static partial class ReplaySave
{
    static int Damage(string folder)
    {
        Directory.CreateDirectory(folder);
        var progress = new ProgressData();
        progress.unlockedNumbers.Add(1); // chapter 1 is open from a new game on, so its chooser page opens
        progress.levelIds.Add("level1");
        progress.levelRecords.Add(new LevelRecord());
        GameData whole = WholeSave(progress);
        WriteForms(folder, "", whole, progress);

        var aheadProgress = new ProgressData();
        aheadProgress.unlockedNumbers.Add(1);
        aheadProgress.levelIds.Add("level1");
        aheadProgress.levelRecords.Add(new LevelRecord { completed = true });
        WriteForms(folder, "ahead-", WholeSave(aheadProgress), aheadProgress);
        File.Move(Path.Combine(folder, "ahead-whole.dat"), Path.Combine(folder, "ahead.dat"));

        string aheadText = SaveFormat.ToRecordText(aheadProgress);
        WriteStore(folder, "bad-base64", 3, "%%% no Base64 here %%%");
        WriteStore(folder, "truncated", 3, aheadText.Substring(0, aheadText.Length / 2));
        WriteStore(folder, "long-list", 3, LevelListCountingPastItsArray(aheadProgress));
        WriteStore(folder, "other-record", 3, SaveFormat.ToRecordText(new CharacterStatsData()));
        WriteStore(folder, "number", 1, "7");
        string cut = StoreEntry(3, aheadText);
        File.WriteAllText(Path.Combine(folder, "store-cut.dat"), cut.Substring(0, cut.Length - 10));
        return 0;
    }

    // A save that continues in room 2 with the hero at level 2 and the given progress.
    static GameData WholeSave(ProgressData progress)
    {
        var data = new GameData();
        data.SetInt(kRoomKey, 2);
        data.SetString(SaveNames.ProgressKey, SaveFormat.ToRecordText(progress));
        var hero = new CharacterLevelData();
        hero.level = 2;
        hero.xp = 29;
        data.SetString(SaveNames.CharacterRecord1Prefix + "Hero", SaveFormat.ToRecordText(hero));
        return data;
    }

    // The whole save as PREFIX + "whole.dat" and its damaged forms beside it.
    static void WriteForms(string folder, string prefix, GameData data, ProgressData progress)
    {
        byte[] whole = SaveFormat.Write(data);
        File.WriteAllBytes(Path.Combine(folder, prefix + "whole.dat"), whole);

        byte[] truncated = new byte[whole.Length / 2];
        Array.Copy(whole, truncated, truncated.Length);
        File.WriteAllBytes(Path.Combine(folder, prefix + "truncated.dat"), truncated);

        GameData badBase64 = SaveFormat.Read(whole, out _);
        badBase64.SetString(SaveNames.ProgressKey, "%%% no Base64 here %%%");
        File.WriteAllBytes(Path.Combine(folder, prefix + "bad-base64.dat"), SaveFormat.Write(badBase64));

        GameData missing = SaveFormat.Read(whole, out _);
        missing.stringEntries.Insert(0, null);
        File.WriteAllBytes(Path.Combine(folder, prefix + "missing-entry.dat"), SaveFormat.Write(missing));
        File.WriteAllBytes(Path.Combine(folder, prefix + "text-room.dat"), RoomAsText(whole));
        File.WriteAllBytes(Path.Combine(folder, prefix + "huge-count.dat"), HugeEntryCount(whole));

        GameData longList = SaveFormat.Read(whole, out _);
        longList.SetString(SaveNames.ProgressKey, LevelListCountingPastItsArray(progress));
        File.WriteAllBytes(Path.Combine(folder, prefix + "long-list.dat"), SaveFormat.Write(longList));

        GameData otherRecord = SaveFormat.Read(whole, out _);
        otherRecord.SetString(SaveNames.CharacterRecord1Prefix + "Hero", SaveFormat.ToRecordText(new CharacterStatsData()));
        File.WriteAllBytes(Path.Combine(folder, prefix + "other-record.dat"), SaveFormat.Write(otherRecord));

        var stream = new MemoryStream();
        var formatter = new BinaryFormatter();
        formatter.Binder = new SaveDataBinder();
        formatter.Serialize(stream, new LaterVersion(data));
        File.WriteAllBytes(Path.Combine(folder, prefix + "wrong-version.dat"), stream.ToArray());
    }

    // One entry of the local cloud's key-value file under the progress key: "<type> <key length> <value
    // length>\n<key><value>\n" (type 1 a number, 3 a text).
    static string StoreEntry(int type, string value)
    {
        return type + " " + SaveNames.ProgressKey.Length + " " + value.Length + "\n" + SaveNames.ProgressKey + value + "\n";
    }

    static void WriteStore(string folder, string kind, int type, string value)
    {
        File.WriteAllText(Path.Combine(folder, "store-" + kind + ".dat"), StoreEntry(type, value));
    }

    static int IndexOf(byte[] bytes, byte[] part, int from)
    {
        for (int index = from; index + part.Length <= bytes.Length; ++index)
        {
            int matched = 0;
            while (matched < part.Length && bytes[index + matched] == part[matched])
                ++matched;
            if (matched == part.Length)
                return index;
        }
        throw new InvalidOperationException("the formatter no longer writes what the damage expects");
    }

    static byte[] Text(string text)
    {
        var stream = new MemoryStream();
        new BinaryWriter(stream).Write(text);
        return stream.ToArray();
    }

    static byte[] Join(params byte[][] parts)
    {
        var stream = new MemoryStream();
        foreach (byte[] part in parts)
            stream.Write(part, 0, part.Length);
        return stream.ToArray();
    }

    static byte[] Slice(byte[] bytes, int from, int to)
    {
        var part = new byte[to - from];
        Array.Copy(bytes, from, part, 0, part.Length);
        return part;
    }

    // The integer entry's value declared as a text and stored as one: the formatter would hand the
    // text to the integer field's setter. The save's one integer entry, the room, is the first.
    static byte[] RoomAsText(byte[] whole)
    {
        int types = IndexOf(whole, Join(Text("value"), new byte[] { 1, 0, 8 }), IndexOf(whole, Text("Persistence.GameDataIntEntry"), 0));
        int kinds = types + Text("value").Length;
        // After the kinds: the library id, the key's string record (kind, id, text), the value.
        int value = kinds + 3 + 4 + 1 + 4 + Text(kRoomKey).Length;
        return Join(Slice(whole, 0, kinds), new byte[] { 1, 1 }, Slice(whole, kinds + 3, value), new byte[] { 6 },
                    BitConverter.GetBytes(1000), Text("two"), Slice(whole, value + 4, whole.Length));
    }

    // The text entries' array declaring 2^31 - 1 elements, which the formatter would allocate at once.
    static byte[] HugeEntryCount(byte[] whole)
    {
        byte[] bytes = (byte[])whole.Clone();
        int element = IndexOf(bytes, Join(new byte[] { 4 }, Text("Persistence.GameDataStringEntry")), 0);
        BitConverter.GetBytes(int.MaxValue).CopyTo(bytes, element - 4);
        return bytes;
    }

    // The progress record with its level list counting 9 over an array of 4: it reads, and fails at use.
    static string LevelListCountingPastItsArray(ProgressData progress)
    {
        byte[] bytes = Convert.FromBase64String(SaveFormat.ToRecordText(progress));
        // The first list of texts is the level list: after its member types, its array's reference and
        // its count.
        byte[] types = Join(Text("_size"), Text("_version"), new byte[] { 6, 0, 0, 8, 8 });
        int at = IndexOf(bytes, types, 0) + types.Length + 5;
        BitConverter.GetBytes(9).CopyTo(bytes, at);
        return Convert.ToBase64String(bytes);
    }

    // The same entries as a GameData under the next format version, as a later build would write them.
    [Serializable]
    class LaterVersion : ISerializable
    {
        readonly GameData data;

        public LaterVersion(GameData data) { this.data = data; }

        public void GetObjectData(SerializationInfo info, StreamingContext context)
        {
            info.SetType(typeof(GameData));
            info.AddValue(SaveNames.FormatVersionMember, SaveNames.FormatVersion + 1);
            info.AddValue(SaveNames.StringEntriesMember, data.stringEntries.ToArray());
            info.AddValue(SaveNames.IntEntriesMember, data.intEntries.ToArray());
        }
    }
}
