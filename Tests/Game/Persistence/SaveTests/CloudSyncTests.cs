using System;
using System.IO;
using System.Linq;
using System.Threading;
using NUnit.Framework;
using NorvoEngine;
using Persistence;
using Persistence.Cloud;

namespace NorvoTests
{
    // The start-up sync between the save file and the cloud document.
    [TestFixture]
    public class CloudSyncTests : SaveFixture
    {
        void WriteCloud(byte[] bytes)
        {
            Directory.CreateDirectory(Path.GetDirectoryName(CloudFile));
            File.WriteAllBytes(CloudFile, bytes);
        }

        [Test]
        public void ACloudCopyWithMoreProgressIsTaken()
        {
            AddLevel("cave");
            SaveUtility host = MakeHost();
            SaveUtility.SetInt("local", 1, false);
            WriteCloud(SaveFormat.Write(WithProgress("cave", 2)));
            RunToEnd(host.CloudSyncRoutine());
            Assert.IsFalse(SaveUtility.HasKey("local"));
            Assert.AreEqual(2.0f / 3.0f, SaveUtility.ComputeProgress(ReadSaveFile(SaveFile)), 1e-6f);
            Assert.IsNull(host.statusMessage);
        }

        [Test]
        public void AnEqualCloudScoreKeepsTheLocalDataAndRewritesTheFile()
        {
            AddLevel("cave");
            SaveUtility host = MakeHost();
            SaveUtility.SetInt("local", 1, false);
            WriteCloud(SaveFormat.Write(new GameData()));
            File.Delete(SaveFile);
            RunToEnd(host.CloudSyncRoutine());
            Assert.AreEqual(1, SaveUtility.GetInt("local"));
            Assert.AreEqual(1, ReadSaveFile(SaveFile).GetInt("local", 0), "the file is written again");
        }

        // A run stopped after a save's file and before its cloud write: the cloud holds the save before.
        [TestCase(false, TestName = "TheKeptSaveGoesToACloudCopyASaveBehind")]
        [TestCase(true, TestName = "TheKeptSaveGoesToTheCloudWhenItHasNoDocument")]
        public void TheKeptSaveGoesToTheCloudWhenTheCopiesDiffer(bool noDocument)
        {
            AddLevel("cave");
            GameData before = WithProgress("cave", 1);
            before.SetInt("counter", 6);
            if (!noDocument)
                WriteCloud(SaveFormat.Write(before));
            GameData after = WithProgress("cave", 1);
            after.SetInt("counter", 7);
            File.WriteAllBytes(SaveFile, SaveFormat.Write(after));
            SaveUtility host = MakeHost();
            RunToEnd(host.CloudSyncRoutine());
            Assert.AreEqual(7, SaveUtility.GetInt("counter"));
            CollectionAssert.AreEqual(File.ReadAllBytes(SaveFile), File.ReadAllBytes(CloudFile));
            Assert.IsFalse(host.cloudWriteBusy);
        }

        [Test]
        public void AlikeCopiesAreNotWrittenAgain()
        {
            SaveUtility host = MakeHost();
            SaveUtility.SetInt("local", 1, false);
            RunToEnd(host.CloudSyncRoutine()); // the file as it was goes to the cloud
            RunToEnd(host.CloudSyncRoutine()); // the file is written again, with the value set since
            CollectionAssert.AreEqual(File.ReadAllBytes(SaveFile), File.ReadAllBytes(CloudFile));
            var marked = new DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind.Utc);
            File.SetLastWriteTimeUtc(CloudFile, marked);
            RunToEnd(host.CloudSyncRoutine());
            Assert.AreEqual(marked, File.GetLastWriteTimeUtc(CloudFile), "the document is not written again");
        }

        [Test]
        public void NoCloudDocumentLeavesTheLocalDataWithAStatus()
        {
            SaveUtility host = MakeHost();
            SaveUtility.SetInt("local", 1, false);
            RunToEnd(host.CloudSyncRoutine());
            Assert.AreEqual(1, SaveUtility.GetInt("local"));
            Assert.AreEqual(SaveUtility.StatusNoDocument, host.statusMessage);
        }

        [Test]
        public void ADamagedCloudCopyIsLeftAsItIsAndTheLocalDataKept()
        {
            SaveUtility host = MakeHost();
            SaveUtility.SetInt("local", 1, false);
            byte[] damaged = SaveFormat.Write(new GameData()).Take(40).ToArray();
            WriteCloud(damaged);
            LogCapture.Start();
            RunToEnd(host.CloudSyncRoutine());
            StringAssert.Contains("the cloud document is damaged", LogCapture.Stop());
            Assert.AreEqual(1, SaveUtility.GetInt("local"));
            CollectionAssert.AreEqual(damaged, File.ReadAllBytes(CloudFile));
        }

        [Test]
        public void ADamagedFileGivesWayToTheBetterCloudCopy()
        {
            AddLevel("cave");
            File.WriteAllBytes(SaveFile, new byte[] { 0, 1, 2 });
            SaveUtility host = MakeHost();
            WriteCloud(SaveFormat.Write(WithProgress("cave", 5)));
            RunToEnd(host.CloudSyncRoutine());
            Assert.AreEqual(5.0f / 3.0f, SaveUtility.ComputeProgress(SaveUtility.GetSaveData()), 1e-6f);
            CollectionAssert.AreEqual(new byte[] { 0, 1, 2 }, File.ReadAllBytes(SaveFile + SaveNames.DamagedSuffix));
        }

        [Test]
        public void ACloudCopyWithMoreProgressButADamagedRecordIsLeftAndTheLocalSaveKept()
        {
            AddLevel("cave");
            SaveUtility host = MakeHost();
            SaveUtility.SetObject(SaveNames.ProgressKey, new World.ProgressData());
            SaveUtility.SetInt("local", 1, true);
            GameData cloud = WithProgress("cave", 5);
            cloud.SetString(SaveNames.CharacterRecord1Prefix + "Hero", SaveFormat.ToRecordText(new Battle.CharacterStatsData()));
            byte[] damaged = SaveFormat.Write(cloud);
            Step(3);
            WriteCloud(damaged);
            LogCapture.Start();
            RunToEnd(host.CloudSyncRoutine());
            StringAssert.Contains("the cloud document is damaged: its record character.Hero", LogCapture.Stop());
            Assert.AreEqual(1, SaveUtility.GetInt("local"));
            Assert.AreEqual(1, ReadSaveFile(SaveFile).GetInt("local", 0));
            CollectionAssert.AreEqual(damaged, File.ReadAllBytes(CloudFile), "the cloud copy is left as it is");
        }

        [Test]
        public void AfterADamagedFileAWholeCloudCopyIsTakenWhateverItsProgress()
        {
            File.WriteAllBytes(SaveFile, DamagedStreamTests.MissingEntry());
            SaveUtility host = MakeHost();
            var cloud = new GameData();
            cloud.SetInt("coins", 7);
            WriteCloud(SaveFormat.Write(cloud));
            RunToEnd(host.CloudSyncRoutine());
            Assert.AreEqual(7, SaveUtility.GetInt("coins"));
            Assert.AreEqual(7, ReadSaveFile(SaveFile).GetInt("coins", 0));
        }

        [Test]
        public void ASyncThatWaitsTooLongEndsWithTheLocalData()
        {
            SaveUtility host = MakeHost();
            SaveUtility.SetInt("local", 1, false);
            SaveUtility.cloudSyncTimeLimit = 0.05f;
            LocalCloud.SetSilent(true);
            LogCapture.Start();
            var routine = host.CloudSyncRoutine();
            int frames = 0;
            while (routine.MoveNext())
            {
                Assert.Less(++frames, 100, "the sync ends");
                Thread.Sleep(5);
                Frames.Run(1);
            }
            StringAssert.Contains("took longer than", LogCapture.Stop());
            LocalCloud.SetSilent(false);
            Assert.AreEqual(1, SaveUtility.GetInt("local"));
        }
    }
}
