using System;
using System.Linq;
using System.Text;
using NUnit.Framework;
using Persistence;
using World;
using B = NorvoTests.RecordStreamBuilder;

namespace NorvoTests
{
    // Save streams that the binary formatter would take on trust: each damages one declaration of a sound
    // save and must be refused before the formatter meets it (or the process aborts, hangs on a record
    // that "read", or allocates what a few bytes declare).
    [TestFixture]
    public class DamagedStreamTests
    {
        const string StringEntry = "Persistence.GameDataStringEntry";
        const string IntEntry = "Persistence.GameDataIntEntry";
        static readonly string[] KeyValue = { "key", "value" };

        // ("name", "Ada") and ("coins", 12) laid out as the formatter lays them out; each step can be
        // replaced by a damaged one.
        static byte[] Save(Func<B, B> strings = null, Func<B, B> ints = null, Func<B, B> stringEntry = null,
                           Func<B, B> intEntry = null)
        {
            B b = new B().Header(1).Library(2, "Assembly-CSharp");
            b.ClassOf(1, "Persistence.GameData", 2, new[] { "version", "strings", "ints" },
                      new[] { B.Primitive, B.Class, B.Class }, (int)B.Int32, StringEntry + "[]", IntEntry + "[]")
                .Int(1)
                .Reference(3)
                .Reference(4);
            b = (strings ?? (s => s.ClassArray(3, 1, StringEntry, 2).Reference(5)))(b);
            b = (ints ?? (s => s.ClassArray(4, 1, IntEntry, 2).Reference(6)))(b);
            b = (stringEntry ?? (s => s.ClassOf(5, StringEntry, 2, KeyValue, new[] { B.Text, B.Text })
                                          .String(7, "name")
                                          .String(8, "Ada")))(b);
            b = (intEntry ?? (s => s.ClassOf(6, IntEntry, 2, KeyValue, new[] { B.Text, B.Primitive }, (int)B.Int32)
                                       .String(9, "coins")
                                       .Int(12)))(b);
            return b.End().ToArray();
        }

        [Test]
        public void TheSoundLayoutReads()
        {
            string error;
            GameData data = SaveFormat.Read(Save(), out error);
            Assert.IsNull(error);
            Assert.AreEqual("Ada", data.GetString("name"));
            Assert.AreEqual(12, data.GetInt("coins", 0));
        }

        // The formatter hands the text to the integer field's setter, which aborts the runtime.
        public static byte[] IntegerDeclaredAsText()
        {
            return Save(intEntry: s => s.ClassOf(6, IntEntry, 2, KeyValue, new[] { B.Text, B.Text })
                                           .String(9, "coins")
                                           .String(10, "lots"));
        }

        // Reads "successfully"; the first key lookup then throws.
        public static byte[] MissingEntry() { return Save(strings: s => s.ClassArray(3, 1, StringEntry, 2).Null()); }

        // Its array header alone makes the formatter allocate 16 GB.
        public static byte[] HugeDeclaredLength()
        {
            return Save(strings: s => s.ClassArray(3, int.MaxValue, StringEntry, 2));
        }

        public static object[] DamagedSaves()
        {
            return new object[] {
                new object[] { "an integer declared as a text", IntegerDeclaredAsText(), "declared as another type" },
                new object[] { "a text key declared as an integer",
                               Save(intEntry: s => s.ClassOf(6, IntEntry, 2, KeyValue, new[] { B.Primitive, B.Primitive },
                                                             (int)B.Int32, (int)B.Int32)
                                                       .Int(1)
                                                       .Int(12)),
                               "declared as another type" },
                new object[] { "a text that is an integer entry",
                               Save(stringEntry: s => s.ClassOf(5, StringEntry, 2, KeyValue, new[] { B.Text, B.Text })
                                                          .String(7, "name")
                                                          .Reference(6)),
                               "GameDataIntEntry stands where a String belongs" },
                new object[] { "text entries that are integer entries",
                               Save(strings: s => s.ClassArray(3, 1, IntEntry, 2).Reference(6)),
                               "stands where a GameDataStringEntry[] belongs" },
                new object[] { "a missing text entry", MissingEntry(), "misses element 0" },
                new object[] { "more missing entries than the array has",
                               Save(strings: s => s.ClassArray(3, 1, StringEntry, 2).Nulls(200)), "misses 200" },
                new object[] { "a huge declared length", HugeDeclaredLength(), "more than 1048576" },
                new object[] { "a reference to nothing", Save(ints: s => s.ClassArray(4, 1, IntEntry, 2).Reference(99)),
                               "does not hold" },
                new object[] { "a member the class has not",
                               Save(intEntry: s => s.ClassOf(6, IntEntry, 2, new[] { "key", "worth" },
                                                             new[] { B.Text, B.Primitive }, (int)B.Int32)
                                                       .String(9, "coins")
                                                       .Int(12)),
                               "member worth" },
                new object[] { "two objects under one id",
                               Save(intEntry: s => s.ClassOf(5, IntEntry, 2, KeyValue, new[] { B.Text, B.Primitive }, (int)B.Int32)
                                                       .String(9, "coins")
                                                       .Int(12)),
                               "object 5 twice" },
                new object[] { "an undeclared library",
                               Save(intEntry: s => s.ClassOf(6, IntEntry, 7, KeyValue, new[] { B.Text, B.Primitive }, (int)B.Int32)
                                                       .String(9, "coins")
                                                       .Int(12)),
                               "library 7" },
                new object[] { "a text longer than the stream",
                               Save(intEntry: s => s.ClassOf(6, IntEntry, 2, KeyValue, new[] { B.Text, B.Primitive }, (int)B.Int32)
                                                       .Byte(6)
                                                       .Int(9)
                                                       .Byte(0xff)
                                                       .Byte(0x7f)),
                               "ends early" },
            };
        }

        [TestCaseSource("DamagedSaves")]
        public void ADamagedDeclarationIsRefusedBeforeTheFormatterReadsIt(string what, byte[] bytes, string reason)
        {
            string error;
            Assert.IsNull(SaveFormat.Read(bytes, out error), what);
            StringAssert.Contains("does not read", error, what);
            StringAssert.Contains(reason, error, what);
        }

        // A progress record whose level list claims count elements over an array of four with one text.
        public static string ProgressWithLevelCount(int count)
        {
            var progress = new ProgressData();
            progress.levelIds.Add("cave");
            byte[] bytes = Convert.FromBase64String(SaveFormat.ToRecordText(progress));
            // The first list of texts is levelIds: after its member types come its array's reference and
            // its count.
            byte[] types = Encoding.ASCII.GetBytes("_size\x08_version\x06\x00\x00\x08\x08");
            int at = Enumerable.Range(0, bytes.Length - types.Length)
                         .First(index => bytes.Skip(index).Take(types.Length).SequenceEqual(types));
            BitConverter.GetBytes(count).CopyTo(bytes, at + types.Length + 5);
            return Convert.ToBase64String(bytes);
        }

        [TestCase(1, null)]
        [TestCase(3, "a list misses element 1")]
        [TestCase(9, "a list of 9 holds an array of 4")]
        [TestCase(-1, "holds an array of 4")]
        public void AListIsRefusedWhenItsCountPassesWhatItsArrayHolds(int count, string reason)
        {
            string error;
            ProgressData read = SaveFormat.FromRecordText<ProgressData>(ProgressWithLevelCount(count), out error);
            if (reason == null)
            {
                Assert.IsNull(error);
                CollectionAssert.AreEqual(new[] { "cave" }, read.levelIds);
                return;
            }
            Assert.IsNull(read);
            StringAssert.Contains(reason, error);
        }

        [Test]
        public void EveryRecordClassReadsBackWithWhatItHolds()
        {
            var level = new LevelRecord();
            level.keyTypes.Add((KeyType)1);
            level.keyCounts.Add(2);
            level.openedObjects.Add("chest");
            var progress = new ProgressData();
            progress.levelIds.Add("cave");
            progress.levelRecords.Add(level);
            var badges = new Battle.CharacterBadgesData();
            badges.badgeIds.Add(-1);
            var levelData = new Battle.CharacterLevelData();
            levelData.statBoostsTaken[2] = 3;

            var data = new GameData();
            data.SetString(SaveNames.ProgressKey, SaveFormat.ToRecordText(progress));
            data.SetString(SaveNames.CharacterRecord1Prefix + "Hero", SaveFormat.ToRecordText(levelData));
            data.SetString(SaveNames.CharacterRecord2Prefix + "Hero", SaveFormat.ToRecordText(new Battle.CharacterStatsData()));
            data.SetString(SaveNames.CharacterRecord3Prefix + "Hero", SaveFormat.ToRecordText(badges));
            string error;
            GameData read = SaveFormat.Read(SaveFormat.Write(data), out error);
            Assert.IsNull(error);
            Assert.IsNull(SaveFormat.FindDamagedRecord(read));
            ProgressData progressRead = SaveFormat.FromRecordText<ProgressData>(read.GetString(SaveNames.ProgressKey), out error);
            Assert.AreEqual((KeyType)1, progressRead.levelRecords[0].keyTypes[0]);
            Assert.AreEqual(3, SaveFormat.FromRecordText<Battle.CharacterLevelData>(
                                   read.GetString(SaveNames.CharacterRecord1Prefix + "Hero"), out error).statBoostsTaken[2]);
        }

        // Seeded random damage to a save and to its progress record: every result is a refusal or data
        // whose records read, never an exception, an abort of the runtime or a runaway allocation.
        [TestCase(1)]
        [TestCase(4)]
        public void RandomDamageIsRefusedOrReadsWhole(int bytesChanged)
        {
            var level = new LevelRecord();
            level.keyTypes.Add((KeyType)1);
            level.keyCounts.Add(2);
            var progress = new ProgressData();
            progress.levelIds.Add("cave");
            progress.levelRecords.Add(level);
            var data = new GameData();
            data.SetInt("coins", 3);
            data.SetString("name", "Ada");
            byte[] save = SaveFormat.Write(data);
            byte[] record = Convert.FromBase64String(SaveFormat.ToRecordText(progress));
            var random = new Random(182 + bytesChanged);
            for (int round = 0; round < 1500; ++round)
            {
                byte[] damagedSave = Damaged(save, bytesChanged, random);
                string error;
                GameData read = SaveFormat.Read(damagedSave, out error);
                Assert.IsTrue(read != null ^ error != null, "round " + round);
                if (read != null)
                    Assert.DoesNotThrow(() => { read.HasKey("coins"); read.GetString("name"); });

                string text = Convert.ToBase64String(Damaged(record, bytesChanged, random));
                ProgressData progressRead = SaveFormat.FromRecordText<ProgressData>(text, out error);
                if (progressRead != null)
                    Assert.DoesNotThrow(() => ProgressDataRepair.Repair(progressRead), "round " + round);
            }
        }

        static byte[] Damaged(byte[] bytes, int changes, Random random)
        {
            byte[] copy = (byte[])bytes.Clone();
            for (int change = 0; change < changes; ++change)
                copy[random.Next(copy.Length)] = (byte)random.Next(256);
            // Now and then cut short too.
            if (random.Next(8) == 0)
                Array.Resize(ref copy, random.Next(copy.Length));
            return copy;
        }

        [Test]
        public void ARecordOfAnotherSaveClassIsRefusedUnderAKey()
        {
            string error;
            string stats = SaveFormat.ToRecordText(new Battle.CharacterStatsData());
            Assert.IsNull(SaveFormat.FromRecordText<Battle.CharacterLevelData>(stats, out error));
            StringAssert.Contains("stands where a CharacterLevelData belongs", error);
        }
    }
}
