using System;
using System.Text;
using Battle;
using Persistence;
using World;

namespace NorvoFuzz
{
    // The save stream as the game meets it at start and from the cloud: the first byte picks what the
    // rest is, a whole save file (0) or one record's stream under its class (the record texts a save holds).
    // Whatever the bytes, the readers answer data or a reason; what reads whole writes and reads again, and
    // its records read or are named damaged.
    public static class SaveStreamReading
    {
        static readonly Type[] Records = { typeof(ProgressData), typeof(CharacterLevelData),
                                           typeof(CharacterStatsData), typeof(CharacterBadgesData) };

        // What happened, a line per step, for the host's outcome counters.
        public static string Read(IntPtr data, int size)
        {
            byte[] input = FuzzInput.Bytes(data, size);
            if (input.Length < 1)
                return "";
            var bytes = new byte[input.Length - 1];
            Array.Copy(input, 1, bytes, 0, bytes.Length);
            int kind = input[0] % (Records.Length + 1);
            var outcome = new StringBuilder("kind " + kind + "\n");
            if (kind == 0)
                ReadSave(bytes, outcome);
            else
                ReadRecord(Convert.ToBase64String(bytes), Records[kind - 1], outcome);
            return outcome.ToString();
        }

        static void ReadSave(byte[] bytes, StringBuilder outcome)
        {
            string error;
            GameData data = SaveFormat.Read(bytes, out error);
            FuzzInput.Require((data == null) != (error == null), "a save reads or says why not");
            if (data == null)
            {
                outcome.AppendLine(FuzzInput.Outcome(error));
                return;
            }
            outcome.AppendLine(FuzzInput.Magnitude("strings", data.stringEntries.Count));
            outcome.AppendLine(FuzzInput.Magnitude("ints", data.intEntries.Count));
            string damage = SaveFormat.FindDamagedRecord(data);
            outcome.AppendLine(FuzzInput.Outcome(damage));
            if (damage == null)
                foreach (GameDataStringEntry entry in data.stringEntries)
                    if (SaveRecordTypes.Of(entry.key) != null)
                        ReadRecord(entry.value, SaveRecordTypes.Of(entry.key), outcome);
            GameData again = SaveFormat.Read(SaveFormat.Write(data), out error);
            FuzzInput.Require(again != null, "a save that read writes a save that reads: " + error);
        }

        static void ReadRecord(string text, Type type, StringBuilder outcome)
        {
            string error;
            object record = SaveFormat.FromRecordText(text, type, out error);
            FuzzInput.Require(error == null || record == null, "a refused record is not handed out");
            outcome.AppendLine(type.Name + " " + (error == null ? "read" : FuzzInput.Outcome(error)));
            var progress = record as ProgressData;
            if (progress != null)
                outcome.AppendLine(FuzzInput.Outcome(ProgressDataRepair.Repair(progress)));
        }

        public static void WriteSeeds(string directory)
        {
            var progress = new ProgressData();
            progress.unlockedNumbers.Add(3);
            progress.levelIds.Add("level1");
            var level = new LevelRecord();
            level.visitedRooms.Add(2);
            level.openedDoors.Add("door");
            level.keyTypes.Add(default(KeyType));
            level.keyCounts.Add(1);
            level.started = true;
            progress.levelRecords.Add(level);
            progress.milestone3 = true;
            var characterLevel = new CharacterLevelData();
            characterLevel.available.Add(1);
            characterLevel.taken.Add(2);
            var badges = new CharacterBadgesData();
            badges.badgeIds.Add(4);
            object[] records = { progress, characterLevel, new CharacterStatsData(), badges };

            var save = new GameData();
            save.SetString("name", "Ada");
            save.SetInt("coins", 12);
            save.SetString(SaveNames.ProgressKey, SaveFormat.ToRecordText(progress));
            save.SetString(SaveNames.CharacterRecord1Prefix + "hero", SaveFormat.ToRecordText(characterLevel));
            save.SetString(SaveNames.CharacterRecord2Prefix + "hero", SaveFormat.ToRecordText(records[2]));
            save.SetString(SaveNames.CharacterRecord3Prefix + "hero", SaveFormat.ToRecordText(badges));
            FuzzInput.WriteSeed(directory, "save", Kind(0, SaveFormat.Write(save)));
            FuzzInput.WriteSeed(directory, "empty-save", Kind(0, SaveFormat.Write(new GameData())));
            for (int index = 0; index < records.Length; ++index)
                FuzzInput.WriteSeed(directory, Records[index].Name,
                                    Kind(index + 1, Convert.FromBase64String(SaveFormat.ToRecordText(records[index]))));
        }

        static byte[] Kind(int kind, byte[] bytes)
        {
            var seed = new byte[bytes.Length + 1];
            seed[0] = (byte)kind;
            Array.Copy(bytes, 0, seed, 1, bytes.Length);
            return seed;
        }
    }
}
