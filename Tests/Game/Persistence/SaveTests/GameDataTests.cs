using System;
using System.Collections.Generic;
using System.Linq;
using System.Runtime.Serialization;
using System.Text;
using NUnit.Framework;
using Persistence;
using World;

namespace NorvoTests
{
    // The save data object and its byte forms.
    [TestFixture]
    public class GameDataTests
    {
        // A GameData of ("name", "Ada") and ("coins", 12), ("name", -3) in the save stream. Saves on devices
        // hold these bytes: a change of a member or wire name in SaveNames or the entry classes breaks it.
        const string GoldenSaveStream =
            "AAEAAAD/////AQAAAAAAAAAMAgAAAEZBc3NlbWJseS1DU2hhcnAsIFZlcnNpb249MC4wLjAuMCwgQ3VsdHVyZT1uZXV0cmFsLCBQdWJs" +
            "aWNLZXlUb2tlbj1udWxsBQEAAAAUUGVyc2lzdGVuY2UuR2FtZURhdGEDAAAAB3ZlcnNpb24Hc3RyaW5ncwRpbnRzAAQECCFQZXJzaXN0" +
            "ZW5jZS5HYW1lRGF0YVN0cmluZ0VudHJ5W10CAAAAHlBlcnNpc3RlbmNlLkdhbWVEYXRhSW50RW50cnlbXQIAAAACAAAAAQAAAAkDAAAA" +
            "CQQAAAAHAwAAAAABAAAAAQAAAAQfUGVyc2lzdGVuY2UuR2FtZURhdGFTdHJpbmdFbnRyeQIAAAAJBQAAAAcEAAAAAAEAAAACAAAABBxQ" +
            "ZXJzaXN0ZW5jZS5HYW1lRGF0YUludEVudHJ5AgAAAAkGAAAACQcAAAAFBQAAAB9QZXJzaXN0ZW5jZS5HYW1lRGF0YVN0cmluZ0VudHJ5" +
            "AgAAAANrZXkFdmFsdWUBAQIAAAAGCAAAAARuYW1lBgkAAAADQWRhBQYAAAAcUGVyc2lzdGVuY2UuR2FtZURhdGFJbnRFbnRyeQIAAAAD" +
            "a2V5BXZhbHVlAQAIAgAAAAYKAAAABWNvaW5zDAAAAAEHAAAABgAAAAkIAAAA/f///ws=";

        static GameData Sample()
        {
            var data = new GameData();
            data.SetString("name", "Ada");
            data.SetInt("coins", 12);
            data.SetInt("name", -3);
            return data;
        }

        static GameData RoundTrip(GameData data)
        {
            string error;
            GameData read = SaveFormat.Read(SaveFormat.Write(data), out error);
            Assert.IsNull(error);
            return read;
        }

        [Test]
        public void AFreshObjectIsNotLoadedAndAReadOneHasTheEntriesInOrder()
        {
            var data = new GameData();
            Assert.AreEqual(-1, data.loadedVersion);
            Assert.IsFalse(data.HasKey("a"));
            data.SetString("b", "2");
            data.SetString("a", "1");
            data.SetString("nothing", null);
            data.SetInt("z", 26);
            data.SetInt("y", 25);

            GameData read = RoundTrip(data);
            Assert.AreEqual(1, read.loadedVersion);
            CollectionAssert.AreEqual(new[] { "b", "a", "nothing" }, read.stringEntries.ConvertAll(e => e.key));
            CollectionAssert.AreEqual(new[] { "2", "1", null }, read.stringEntries.ConvertAll(e => e.value));
            CollectionAssert.AreEqual(new[] { "z", "y" }, read.intEntries.ConvertAll(e => e.key));
            CollectionAssert.AreEqual(new[] { 26, 25 }, read.intEntries.ConvertAll(e => e.value));
            Assert.IsTrue(read.HasKey("nothing"), "an entry holding null is still a key");
        }

        [Test]
        public void AStringAndAnIntegerUnderOneKeyAreKeptAndDeletedTogether()
        {
            GameData data = Sample();
            Assert.AreEqual("Ada", data.GetString("name"));
            Assert.AreEqual(-3, data.GetInt("name", 0));
            data.DeleteKey("name");
            Assert.IsFalse(data.HasKey("name"));
            Assert.AreEqual(12, data.GetInt("coins", 0));
            data.DeleteKey("missing");
            Assert.AreEqual(1, data.intEntries.Count);
        }

        [Test]
        public void ASecondSetKeepsTheFirstPosition()
        {
            var data = new GameData();
            data.SetInt("a", 1);
            data.SetInt("b", 2);
            data.SetInt("a", 3);
            CollectionAssert.AreEqual(new[] { "a", "b" }, data.intEntries.ConvertAll(e => e.key));
            Assert.AreEqual(3, data.GetInt("a", 0));
            Assert.IsNull(data.GetString("A"), "keys are case-sensitive");
        }

        [TestCase("missing", 7, 7)]
        [TestCase("zero", 7, 0)]
        public void GetIntAnswersTheDefaultOnlyForAMissingKey(string key, int defaultValue, int expected)
        {
            var data = new GameData();
            data.SetInt("zero", 0);
            Assert.AreEqual(expected, data.GetInt(key, defaultValue));
            Assert.AreEqual(1, data.intEntries.Count, "a read creates no entry");
        }

        [Test]
        public void TheSaveStreamKeepsItsBytes()
        {
            Assert.AreEqual(GoldenSaveStream, Convert.ToBase64String(SaveFormat.Write(Sample())));
        }

        [Test]
        public void AStreamOfAnotherAssemblyVersionReads()
        {
            byte[] other = Convert.FromBase64String(GoldenSaveStream);
            string text = Encoding.ASCII.GetString(other);
            int at = text.IndexOf("Version=0.0.0.0", StringComparison.Ordinal);
            Assert.Greater(at, 0);
            Encoding.ASCII.GetBytes("Version=4.2.1.7", 0, 15, other, at);
            string error;
            GameData read = SaveFormat.Read(other, out error);
            Assert.IsNull(error);
            Assert.AreEqual("Ada", read.GetString("name"));
            Assert.AreEqual(12, read.GetInt("coins", 0));
        }

        [Serializable]
        internal class Foreign
        {
            public string text = "not a save";
        }

        // Written as a GameData of another format version.
        [Serializable]
        internal class LaterFormat : ISerializable
        {
            public void GetObjectData(SerializationInfo info, StreamingContext context)
            {
                info.SetType(typeof(GameData));
                info.AddValue(SaveNames.FormatVersionMember, 2);
                info.AddValue(SaveNames.StringEntriesMember, new GameDataStringEntry[0]);
                info.AddValue(SaveNames.IntEntriesMember, new GameDataIntEntry[0]);
            }
        }

        internal static byte[] Formatted(object root)
        {
            var stream = new System.IO.MemoryStream();
            new System.Runtime.Serialization.Formatters.Binary.BinaryFormatter().Serialize(stream, root);
            return stream.ToArray();
        }

        static object[] DamagedStreams()
        {
            byte[] golden = Convert.FromBase64String(GoldenSaveStream);
            return new object[] {
                new object[] { "garbage", Encoding.UTF8.GetBytes("this is no save"), "does not read" },
                new object[] { "truncated", golden.Take(golden.Length / 2).ToArray(), "does not read" },
                new object[] { "empty", new byte[0], "does not read" },
                new object[] { "format version 2", Formatted(new LaterFormat()), "format version 2" },
                new object[] { "a foreign type", Formatted(new Foreign()), "may not" },
                new object[] { "a foreign root of a save type", Formatted(new GameDataIntEntry("a", 1)), "where a GameData belongs" },
                new object[] { "100 MB", new byte[100 * 1024 * 1024], "more than a save may hold" },
            };
        }

        [TestCaseSource("DamagedStreams")]
        public void ADamagedOrForeignStreamAnswersNullWithAReason(string what, byte[] bytes, string reason)
        {
            string error;
            Assert.IsNull(SaveFormat.Read(bytes, out error), what);
            StringAssert.Contains(reason, error, what);
        }

        [Test]
        public void ARecordTextReadsWithOrWithoutItsTrailingZeros()
        {
            var record = new ProgressData();
            record.levelIds.Add("cave");
            record.levelRecords.Add(new LevelRecord { completed = true });
            string text = SaveFormat.ToRecordText(record);
            byte[] bytes = Convert.FromBase64String(text);
            int end = Array.FindLastIndex(bytes, b => b != 0) + 1;
            Assert.Less(end, bytes.Length, "the buffer's zero bytes are kept");
            foreach (string form in new[] { text, Convert.ToBase64String(bytes, 0, end) })
            {
                string error;
                ProgressData read = SaveFormat.FromRecordText<ProgressData>(form, out error);
                Assert.IsNull(error);
                CollectionAssert.AreEqual(new[] { "cave" }, read.levelIds);
                Assert.IsTrue(read.levelRecords[0].completed);
            }
        }

        [TestCase("not base64!", "not Base64")]
        [TestCase("AAEAAAD/////AQAAAAAAAAAMAgAAAA==", "does not read")]
        public void ABadRecordTextAnswersTheDefaultWithAReason(string text, string reason)
        {
            string error;
            Assert.IsNull(SaveFormat.FromRecordText<ProgressData>(text, out error));
            StringAssert.Contains(reason, error);
        }

        [Test]
        public void ARecordTextOfAForeignTypeIsRefused()
        {
            string error;
            string text = Convert.ToBase64String(Formatted(new Foreign()));
            Assert.IsNull(SaveFormat.FromRecordText<object>(text, out error));
            StringAssert.Contains("may not", error);
        }

        [Test]
        public void TheBinderAnswersNullForEmptyNames()
        {
            var binder = new SaveDataBinder();
            Assert.IsNull(binder.BindToType(null, "Persistence.GameData"));
            Assert.IsNull(binder.BindToType("Assembly-CSharp", ""));
            Assert.AreEqual(typeof(GameData), binder.BindToType("Other, Version=9.0.0.0", "Persistence.GameData"));
        }

        const string GameAssembly = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
        const string SystemAssembly = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

        // The names the formatter writes for the save classes' members resolve; anything else is refused
        // by name, whatever it holds (the last rows: a damaged name that the runtime's own type loader
        // read past the end of, and a loadable type outside the save classes).
        [TestCase("System.Int32", SystemAssembly, typeof(int))]
        [TestCase("System.Int32[]", SystemAssembly, typeof(int[]))]
        [TestCase("System.String[]", SystemAssembly, typeof(string[]))]
        [TestCase("World.KeyType", GameAssembly, typeof(World.KeyType))]
        [TestCase("System.Collections.Generic.List`1[[Persistence.GameDataStringEntry, " + GameAssembly + "]]", SystemAssembly,
                  typeof(List<GameDataStringEntry>))]
        [TestCase("System.Collections.Generic.List`1[[World.KeyType, " + GameAssembly + "]][]", SystemAssembly,
                  typeof(List<World.KeyType>[]))]
        [TestCase("System.Collections.Generic.List`1[[System.Int32, " + SystemAssembly + "]]", GameAssembly, null)]
        [TestCase("~System.Coll\u00a9\u00a9\u00a9\\\0\0\0\u00a9&ections.Generic.Li\u00ae\u00ae0.0.0, Cultur Ver", SystemAssembly, null)]
        [TestCase("System.Collections.Generic.List`1[[System.IO.FileInfo, " + SystemAssembly + "]]", SystemAssembly, null)]
        [TestCase("System.IO.FileInfo", SystemAssembly, null)]
        public void TheBinderResolvesOnlyTheNamesOfSaveTypes(string typeName, string assemblyName, Type expected)
        {
            var binder = new SaveDataBinder();
            if (expected != null)
                Assert.AreEqual(expected, binder.BindToType(assemblyName, typeName));
            else
                Assert.Throws<SerializationException>(() => binder.BindToType(assemblyName, typeName));
        }

        [TestCase(new[] { 0.5f, 0.8f, 0.8f }, 1)]
        [TestCase(new[] { -1.0f, -1.0f, -1.0f }, -1)]
        [TestCase(new[] { -1.0f, 0.0f }, 1)]
        public void TheBestVersionIsTheFirstWithTheHighestScore(float[] scores, int expected)
        {
            var choice = new SaveVersionChoice();
            for (int index = 0; index < scores.Length; ++index)
                choice.Consider(scores[index], new[] { (byte)index });
            Assert.AreEqual(expected, choice.chosen == null ? -1 : choice.chosen[0]);
        }
    }
}
