// The replay checks' view of the game's save, through the game's own reader and writer (run with the
// game's assemblies on MONO_PATH):
//   ReplaySave.exe read FILE...      per file "FILE: room R; NAME level L (X experience); ..." (the saved
//                                    room and each character's level record), or "FILE damaged: REASON";
//                                    the exit code counts the damaged files
//   ReplaySave.exe damage FOLDER     writes a whole save that continues in room 2 with the hero at level 2
//                                    (whole.dat) and three damaged forms of it: cut short (truncated.dat),
//                                    its progress record not Base64 (bad-base64.dat) and a later format
//                                    version (wrong-version.dat)
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using Battle;
using Persistence;
using World;

static class ReplaySave
{
    const string kRoomKey = "game_room"; // the sample game's saved room (GameRoomShowcase)

    static int Main(string[] arguments)
    {
        SaveDataBinder.AllowRecordType(typeof(ProgressData));
        SaveDataBinder.AllowRecordType(typeof(LevelRecord));
        SaveDataBinder.AllowRecordType(typeof(CharacterLevelData));
        SaveDataBinder.AllowRecordType(typeof(CharacterStatsData));
        SaveDataBinder.AllowRecordType(typeof(CharacterBadgesData));
        if (arguments.Length >= 2 && arguments[0] == "read")
            return Read(arguments);
        if (arguments.Length == 2 && arguments[0] == "damage")
            return Damage(arguments[1]);
        Console.Error.WriteLine("usage: ReplaySave.exe read FILE... | damage FOLDER");
        return 2;
    }

    static int Read(string[] arguments)
    {
        int damaged = 0;
        for (int index = 1; index < arguments.Length; ++index)
        {
            string path = arguments[index];
            string error;
            GameData data = SaveFormat.Read(File.ReadAllBytes(path), out error);
            if (data != null)
                error = SaveFormat.FindDamagedRecord(data);
            if (error != null)
            {
                Console.WriteLine(path + " damaged: " + error);
                ++damaged;
                continue;
            }
            var parts = new List<string> { "room " + data.GetInt(kRoomKey, 0) };
            foreach (GameDataStringEntry entry in data.stringEntries)
            {
                if (!entry.key.StartsWith(SaveNames.CharacterRecord1Prefix, StringComparison.Ordinal))
                    continue;
                var level = SaveFormat.FromRecordText<CharacterLevelData>(entry.value, out error);
                parts.Add(entry.key.Substring(SaveNames.CharacterRecord1Prefix.Length) + " level " + level.level + " (" +
                          level.xp + " experience)");
            }
            Console.WriteLine(path + ": " + string.Join("; ", parts.ToArray()));
        }
        return damaged;
    }

    static int Damage(string folder)
    {
        Directory.CreateDirectory(folder);
        var data = new GameData();
        data.SetInt(kRoomKey, 2);
        var progress = new ProgressData();
        progress.levelIds.Add("level1");
        progress.levelRecords.Add(new LevelRecord());
        data.SetString(SaveNames.ProgressKey, SaveFormat.ToRecordText(progress));
        var hero = new CharacterLevelData();
        hero.level = 2;
        hero.xp = 29;
        data.SetString(SaveNames.CharacterRecord1Prefix + "Hero", SaveFormat.ToRecordText(hero));
        byte[] whole = SaveFormat.Write(data);
        File.WriteAllBytes(Path.Combine(folder, "whole.dat"), whole);

        byte[] truncated = new byte[whole.Length / 2];
        Array.Copy(whole, truncated, truncated.Length);
        File.WriteAllBytes(Path.Combine(folder, "truncated.dat"), truncated);

        GameData badBase64 = SaveFormat.Read(whole, out _);
        badBase64.SetString(SaveNames.ProgressKey, "%%% no Base64 here %%%");
        File.WriteAllBytes(Path.Combine(folder, "bad-base64.dat"), SaveFormat.Write(badBase64));

        var stream = new MemoryStream();
        var formatter = new BinaryFormatter();
        formatter.Binder = new SaveDataBinder();
        formatter.Serialize(stream, new LaterVersion(data));
        File.WriteAllBytes(Path.Combine(folder, "wrong-version.dat"), stream.ToArray());
        return 0;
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
