using System;
using System.IO;
using System.Linq;
using System.Runtime.InteropServices;
using System.Threading;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using Persistence;
using Persistence.Cloud;
using World;

namespace NorvoTests
{
    // The save manager's file, its cloud writes, its progress score and its damaged-save handling.
    [TestFixture]
    public class SaveUtilityTests : SaveFixture
    {
        [Test]
        public void TheFirstRunCreatesTheFileAndTheNextStartLoadsIt()
        {
            Assert.IsFalse(File.Exists(SaveFile));
            Assert.AreEqual(-1, SaveUtility.GetSaveData().loadedVersion);
            Assert.IsTrue(File.Exists(SaveFile));
            Assert.IsFalse(File.Exists(SaveFile + SaveNames.WritingSuffix), "no temporary is left");
            SaveUtility.SetInt("coins", 4, false);
            Assert.AreEqual(4, SaveUtility.GetInt("coins"), "a value set after the file was made stays");

            SaveUtility.ResetForTests(folder + "/Save");
            Assert.AreEqual(1, SaveUtility.GetSaveData().loadedVersion);
            Assert.IsFalse(SaveUtility.HasKey("coins"), "nothing was saved");
        }

        [Test]
        public void WithoutAHostValuesStayInMemory()
        {
            SaveUtility.GetSaveData();
            SaveUtility.SetInt("coins", 5, true);
            Assert.AreEqual(5, SaveUtility.GetInt("coins"));
            Assert.AreEqual(0, ReadSaveFile(SaveFile).intEntries.Count);
            Assert.IsFalse(File.Exists(CloudFile));
        }

        [Test]
        public void ASaveDuringACloudWriteWritesTheFileAtOnceAndTheNewerBytesAfter()
        {
            MakeHost();
            SaveUtility.SetInt("coins", 1, true);
            Assert.IsTrue(SaveUtility.Instance.cloudWriteBusy);
            SaveUtility.SetInt("coins", 2, true);
            Assert.AreEqual(2, ReadSaveFile(SaveFile).GetInt("coins", 0), "the file is written at once");

            Step(10);
            Assert.IsFalse(SaveUtility.Instance.cloudWriteBusy);
            CollectionAssert.AreEqual(File.ReadAllBytes(SaveFile), File.ReadAllBytes(CloudFile));
            string[] writes = LocalCloud.CallLog().Where(call => call.StartsWith("Write")).ToArray();
            Assert.AreEqual(2, writes.Length, "one write after the other: " + string.Join(", ", writes));
        }

        // No frame follows the quit, so a cloud write waiting for the running one would never go: the
        // cloud gets the last save behind the running write, whichever hears of the quit first.
        [TestCase(false, TestName = "ASaveWaitingForTheCloudAtTheQuitStillReachesIt")]
        [TestCase(true, TestName = "ASaveMadeAfterTheHostHeardOfTheQuitStillReachesTheCloud")]
        public void TheLastSaveBeforeTheQuitReachesTheCloud(bool quitFirst)
        {
            SaveUtility host = MakeHost();
            SaveUtility.SetInt("coins", 1, true);
            Assert.IsTrue(host.cloudWriteBusy);
            if (quitFirst)
                host.SendMessage("OnApplicationQuit");
            SaveUtility.SetInt("coins", 2, true);
            if (!quitFirst)
                host.SendMessage("OnApplicationQuit");

            LocalCloud.Drain();
            Assert.AreEqual(2, ReadSaveFile(SaveFile).GetInt("coins", 0));
            CollectionAssert.AreEqual(File.ReadAllBytes(SaveFile), File.ReadAllBytes(CloudFile));
            string[] writes = LocalCloud.CallLog().Where(call => call.StartsWith("Write")).ToArray();
            Assert.AreEqual(2, writes.Length, "the running write and the last save: " + string.Join(", ", writes));
        }

        [Test]
        public void ARecordIsStoredAsTextAndReadBack()
        {
            var progress = new ProgressData();
            progress.levelIds.Add("cave");
            progress.levelRecords.Add(new LevelRecord());
            SaveUtility.SaveProgress(progress, false);
            StringAssert.StartsWith("AAEAAAD", SaveUtility.GetSaveData().GetString(SaveNames.ProgressKey));
            CollectionAssert.AreEqual(new[] { "cave" }, SaveUtility.LoadProgress().levelIds);
            SaveUtility.SetObject("nothing", null);
            Assert.IsFalse(SaveUtility.HasKey("nothing"));
            Assert.IsNull(SaveUtility.GetObject<ProgressData>("missing"));
        }

        [TestCase(0, 0.0f)]
        [TestCase(2, 2.0f / 3.0f)]
        [TestCase(5, 5.0f / 3.0f)]
        public void TheProgressScoreCountsFoundThingsOfTheLevel(int found, float expected)
        {
            AddLevel("cave");
            Assert.AreEqual(expected, SaveUtility.ComputeProgress(WithProgress("cave", found)), 1e-6f);
        }

        [Test]
        public void AnUnknownLevelKeyScoresNothing()
        {
            AddLevel("cave");
            Assert.AreEqual(0.0f, SaveUtility.ComputeProgress(WithProgress("moon", 5)));
            Assert.AreEqual(0.0f, SaveUtility.ComputeProgress(new GameData()));
            Assert.AreEqual(-1.0f, SaveUtility.ProgressOfBytes(null));
        }

        [Test]
        public void ABadProgressRecordIsOneErrorAndTheGameGoesOnWithoutIt()
        {
            AddLevel("cave");
            SaveUtility.SetString(SaveNames.ProgressKey, "%%% no record %%%");
            LogCapture.Start();
            Assert.IsNull(SaveUtility.LoadProgress());
            string log = LogCapture.Stop();
            Assert.AreEqual(1, log.Split('\n').Count(line => line.Contains("is damaged")), "one clear error");
            Assert.AreEqual(0.0f, SaveUtility.ComputeProgress(SaveUtility.GetSaveData()));
            Assert.AreEqual("%%% no record %%%", SaveUtility.GetSaveData().GetString(SaveNames.ProgressKey));
        }

        static object[] DamagedFiles()
        {
            return new object[] {
                new object[] { "garbage", new byte[] { 1, 2, 3, 4, 5 } },
                new object[] { "empty", new byte[0] },
                new object[] { "truncated", SaveFormat.Write(WithProgress("cave", 2)).Take(90).ToArray() },
                new object[] { "format version 2", GameDataTests.Formatted(new GameDataTests.LaterFormat()) },
                new object[] { "a foreign type", GameDataTests.Formatted(new GameDataTests.Foreign()) },
                new object[] { "progress not Base64", WithRecordText(SaveNames.ProgressKey, "%%% not Base64 %%%") },
                new object[] { "a character record cut short", WithRecordText(SaveNames.CharacterRecord1Prefix + "Hero",
                                                                               CutRecordText()) },
                new object[] { "an integer declared as a text", DamagedStreamTests.IntegerDeclaredAsText() },
                new object[] { "a missing entry", DamagedStreamTests.MissingEntry() },
                new object[] { "a huge declared length", DamagedStreamTests.HugeDeclaredLength() },
                new object[] { "a progress list longer than its array",
                               WithRecordText(SaveNames.ProgressKey, DamagedStreamTests.ProgressWithLevelCount(9)) },
                new object[] { "a stats record under a level record's key",
                               WithRecordText(SaveNames.CharacterRecord1Prefix + "Hero",
                                              SaveFormat.ToRecordText(new CharacterStatsData())) },
            };
        }

        // A save stream that reads, with text under key (and a sound integer beside it).
        static byte[] WithRecordText(string key, string text)
        {
            var data = new GameData();
            data.SetString(key, text);
            data.SetInt("coins", 9);
            return SaveFormat.Write(data);
        }

        // Valid Base64 of the first half of a record's bytes.
        static string CutRecordText()
        {
            byte[] bytes = Convert.FromBase64String(SaveFormat.ToRecordText(new CharacterLevelData()));
            return Convert.ToBase64String(bytes.Take(bytes.Length / 4).ToArray());
        }

        [TestCaseSource("DamagedFiles")]
        public void ADamagedFileIsKeptAsideAndTheGameGoesOnFresh(string what, byte[] bytes)
        {
            File.WriteAllBytes(SaveFile, bytes);
            LogCapture.Start();
            GameData data = SaveUtility.GetSaveData();
            string log = LogCapture.Stop();
            Assert.AreEqual(0, data.stringEntries.Count + data.intEntries.Count, what);
            StringAssert.Contains("is damaged", log, what);
            Assert.AreEqual(1, log.Split('\n').Count(line => line.Contains("is damaged")), "one clear error");
            CollectionAssert.AreEqual(bytes, File.ReadAllBytes(SaveFile), "the stored bytes stay");
            CollectionAssert.AreEqual(bytes, File.ReadAllBytes(SaveFile + SaveNames.DamagedSuffix));

            MakeHost();
            SaveUtility.SetInt("coins", 3, true);
            Assert.AreEqual(3, ReadSaveFile(SaveFile).GetInt("coins", 0));
            CollectionAssert.AreEqual(bytes, File.ReadAllBytes(SaveFile + SaveNames.DamagedSuffix), "kept beside");
        }

        [Test]
        public void AnotherDamagedFileIsKeptBesideTheFirstCopyAndTheSameOneIsNotCopiedTwice()
        {
            byte[] first = WithRecordText(SaveNames.ProgressKey, "%%% first %%%");
            byte[] second = WithRecordText(SaveNames.ProgressKey, "%%% second %%%");
            string[] copies = { SaveFile + SaveNames.DamagedSuffix, SaveFile + SaveNames.DamagedSuffix + ".2" };
            foreach (byte[] bytes in new[] { first, first, second })
            {
                File.WriteAllBytes(SaveFile, bytes);
                SaveUtility.ResetForTests(folder + "/Save");
                LogCapture.Start();
                SaveUtility.GetSaveData();
                LogCapture.Stop();
            }
            CollectionAssert.AreEqual(first, File.ReadAllBytes(copies[0]));
            CollectionAssert.AreEqual(second, File.ReadAllBytes(copies[1]));
            Assert.AreEqual(2, Directory.GetFiles(folder + "/Save", "*" + SaveNames.DamagedSuffix + "*").Length);
        }

        // Made in this process: a child program's end is never reaped while the runtime runs under the
        // thread checker, and waiting for it would hang the test.
        [DllImport("libc", SetLastError = true)]
        static extern int mkfifo(string path, uint mode);

        [Test]
        public void AFifoInTheFilesPlaceIsReportedWithoutWaitingForAWriter()
        {
            Assert.AreEqual(0, mkfifo(SaveFile, 0x180), "mkfifo " + SaveFile);
            GameData data = null;
            var reader = new Thread(() => data = SaveUtility.GetSaveData());
            reader.IsBackground = true;
            LogCapture.Start();
            reader.Start();
            bool ended = reader.Join(10000);
            if (!ended)
                using (new FileStream(SaveFile, FileMode.Open, FileAccess.Write))
                {
                } // a writer that closes at once lets the waiting read end
            reader.Join();
            string log = LogCapture.Stop();
            Assert.IsTrue(ended, "the read waited for a writer to the FIFO");
            Assert.AreEqual(0, data.stringEntries.Count + data.intEntries.Count);
            Assert.AreEqual(1, log.Split('\n').Count(line => line.Contains("is damaged")), log);

            MakeHost();
            SaveUtility.SetInt("coins", 3, true);
            Assert.AreEqual(3, ReadSaveFile(SaveFile).GetInt("coins", 0), "the next save replaces the FIFO");
        }

        [Test]
        public void AHugeFileIsRefusedUnread()
        {
            using (var stream = new FileStream(SaveFile, FileMode.Create))
                stream.SetLength(100L * 1024 * 1024);
            LogCapture.Start();
            GameData data = SaveUtility.GetSaveData();
            StringAssert.Contains("more than a save may hold", LogCapture.Stop());
            Assert.AreEqual(0, data.intEntries.Count);
            Assert.AreEqual(100L * 1024 * 1024, new FileInfo(SaveFile).Length);
        }

        [Test]
        public void AFileThatCannotBeReplacedKeepsItsLastContents()
        {
            MakeHost();
            SaveUtility.SetInt("coins", 1, true);
            byte[] before = File.ReadAllBytes(SaveFile);
            // A folder in the temporary's place makes the write fail as a full disk would.
            Directory.CreateDirectory(SaveFile + SaveNames.WritingSuffix);
            LogCapture.Start();
            SaveUtility.SetInt("coins", 2, true);
            StringAssert.Contains("could not be written", LogCapture.Stop());
            CollectionAssert.AreEqual(before, File.ReadAllBytes(SaveFile));
            Directory.Delete(SaveFile + SaveNames.WritingSuffix);
        }

        [Test]
        public void IncrementCounterStoresThePreferenceAndTheSaveData()
        {
            SaveUtility.IncrementCounter();
            SaveUtility.IncrementCounter();
            Assert.AreEqual(2, SaveUtility.GetInt(SaveNames.CounterKey));
            Assert.AreEqual(2, PlayerPrefs.GetInt(SaveNames.CounterPreference));
        }

        [TestCase(NimbexDocumentError.AccessFailure, "iCloud failed: AccessFailure")]
        [TestCase(NimbexDocumentError.NotFound, SaveUtility.StatusNoDocument)]
        [TestCase(NimbexDocumentError.AlreadyExists, "before")]
        [TestCase(NimbexDocumentError.VersionsNeedCloud, "before")]
        [TestCase((NimbexDocumentError)10, "before")]
        public void ACloudErrorSetsTheStatusByItsCode(NimbexDocumentError code, string status)
        {
            SaveUtility host = MakeHost();
            host.statusMessage = "before";
            host.ReportCloudError(code);
            Assert.AreEqual(status, host.statusMessage);
        }
    }
}
