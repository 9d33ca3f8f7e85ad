using System;
using System.Collections.Generic;
using System.Text;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using Persistence.Cloud;

namespace NorvoTests
{
    public class CloudTestRoutineTests : ScreenFixture
    {
        // Hands out operations that stay pending until the test finishes them; records every call.
        class SeededStore : ICloudTestDocuments
        {
            public readonly List<string> calls = new List<string>();
            public readonly Dictionary<string, NimbexDocumentOperation> operations =
                new Dictionary<string, NimbexDocumentOperation>();

            NimbexDocumentOperation Op(string call)
            {
                calls.Add(call);
                var operation = new NimbexDocumentOperation();
                operations[call] = operation;
                return operation;
            }

            public void Finish(string call, bool success, object result = null, int? error = null)
            {
                NimbexDocumentOperation operation = operations[call];
                operation.success = success;
                operation.result = result;
                operation.error = error.HasValue ? (NimbexDocumentError?)error.Value : null;
                operation.finished = true;
            }

            public NimbexDocumentOperation FileExists(string name) { return Op("exists " + name); }
            public NimbexDocumentOperation FileDelete(string name) { return Op("delete " + name); }
            public NimbexDocumentOperation FileWrite(string name, byte[] bytes) { return Op("write " + name + " " + Encoding.UTF8.GetString(bytes)); }
            public NimbexDocumentOperation FileRead(string name) { return Op("read " + name); }
            public NimbexDocumentOperation FileModificationDate(string name) { return Op("date " + name); }
            public NimbexDocumentOperation FileCopy(string name, string destination, bool overwrite) { return Op("copy " + name + " " + destination); }
            public NimbexDocumentOperation FileHasConflictVersions(string name) { return Op("conflicts " + name); }
            public NimbexDocumentOperation FileFetchAllVersions(string name) { return Op("versions " + name); }
            public NimbexDocumentOperation FileReadVersion(string name, byte[] identifier) { return Op("read version " + identifier[0]); }
            public NimbexDocumentOperation FilePickVersion(string name, byte[] identifier, string hash) { return Op("pick " + identifier[0] + " " + hash); }
            public NimbexDocumentOperation DirectoryCreate(string path) { return Op("mkdir " + path); }
            public NimbexDocumentOperation DirectoryExists(string path) { return Op("dir exists " + path); }
            public NimbexDocumentOperation DirectoryDelete(string path) { return Op("rmdir " + path); }
            public NimbexDocumentOperation DirectoryModificationDate(string path) { return Op("dir date " + path); }
            public NimbexDocumentOperation DirectoryFiles(string path) { return Op("files " + path); }
            public NimbexDocumentOperation DirectoryFolders(string path) { return Op("folders " + path); }
            public NimbexDocumentOperation DirectoryCopy(string path, string destination, bool overwrite) { return Op("copy dir " + path); }
            public NimbexDocumentOperation PushLocalToCloud(string name, bool overwrite) { return Op("push " + name); }
            public NimbexDocumentOperation PullCloudToLocal(string name, bool overwrite) { return Op("pull " + name); }
        }

        SeededStore store;
        ICloudTestDocuments plugin;
        Func<bool> developmentBuild;

        // Disabled, so that its own check at start-up stays out of the way of the routine under test.
        CloudFileTestPanel IdleFilePanel()
        {
            CloudFileTestPanel screen = Make("Files").AddComponent<CloudFileTestPanel>();
            screen.enabled = false;
            return screen;
        }

        [SetUp]
        public void SeedTheStore()
        {
            plugin = CloudTestScreens.documents;
            store = new SeededStore();
            CloudTestScreens.documents = store;
            developmentBuild = CloudTestScreens.isDevelopmentBuild;
            CloudTestScreens.isDevelopmentBuild = () => true;
        }

        [TearDown]
        public void RestoreThePlugin()
        {
            CloudTestScreens.documents = plugin;
            CloudTestScreens.isDevelopmentBuild = developmentBuild;
        }

        [Test]
        public void OutsideDevelopmentBuildsTheTestScreensSwitchThemselvesOff()
        {
            CloudTestScreens.isDevelopmentBuild = () => false;
            Assert.IsFalse(Make("Files").AddComponent<CloudFileTestPanel>().enabled);
            Assert.IsFalse(Make("Documents").AddComponent<CloudDocumentTestPanel>().enabled);
            CloudTestScreens.isDevelopmentBuild = () => true;
            Assert.IsTrue(Make("Files").AddComponent<CloudFileTestPanel>().enabled);
        }

        [Test]
        public void CheckAllRunsTheChecksSideBySideAndCountsFailuresAndErrorCode10()
        {
            CloudFileTestPanel screen = IdleFilePanel();
            screen.StartCoroutine(CloudFileTestRoutines.CheckAll(screen));
            store.Finish("files ", true, new[] { "a.txt", "b.txt", "c.txt" });
            Frames.Run(1, kFrame);
            Assert.AreEqual(CloudTestTexts.ListingSucceeded, screen.status);
            Assert.AreEqual(3, screen.toCheck);
            CollectionAssert.AreEqual(new[] { "files ", "conflicts a.txt", "conflicts b.txt", "conflicts c.txt" }, store.calls,
                                      "every check started before any ended");

            store.Finish("conflicts c.txt", false, null, 2);
            store.Finish("conflicts b.txt", false, null, 10);
            Frames.Run(1, kFrame);
            Assert.AreEqual(2, screen.checkedCount);
            store.Finish("conflicts a.txt", true, true);
            Frames.Run(1, kFrame);
            Assert.AreEqual(3, screen.checkedCount);
            Assert.AreEqual(2, screen.checkFailed);
            Assert.AreEqual(1, screen.checkFailedCode10);
            Assert.AreEqual(CloudTestTexts.Conflicting, screen.results["a.txt"]);
            Assert.AreEqual(CloudTestTexts.CheckFailedPrefix + "NotFound", screen.results["c.txt"]);
        }

        [Test]
        public void PullAllRefusesNamesThatAreNoPlainFileNames()
        {
            CloudFileTestPanel screen = IdleFilePanel();
            LogCapture.Start();
            screen.StartCoroutine(CloudFileTestRoutines.PullAll(screen));
            store.Finish("files ", true, new[] { "../escape", "save.dat", "", "/etc/passwd", "a\\b", "..", "notes.txt" });
            for (int i = 0; i < 4; ++i)
            {
                Frames.Run(1, kFrame);
                foreach (string call in new[] { "pull save.dat", "pull notes.txt" })
                    if (store.operations.ContainsKey(call) && !store.operations[call].finished)
                        store.Finish(call, call == "pull save.dat");
            }
            string log = LogCapture.Stop();
            CollectionAssert.AreEqual(new[] { "files ", "pull save.dat", "pull notes.txt" }, store.calls);
            Assert.AreEqual(7, screen.toProcess);
            Assert.AreEqual(1, screen.succeeded);
            Assert.AreEqual(6, screen.failed);
            StringAssert.Contains(CloudTestTexts.UnsafeName + "\"../escape\"", log);
        }

        [Test]
        public void AListingThatIsNoListOfNamesProcessesNothing()
        {
            CloudFileTestPanel screen = IdleFilePanel();
            screen.StartCoroutine(CloudFileTestRoutines.DeleteAll(screen));
            store.Finish("files ", true, 42);
            Frames.Run(2, kFrame);
            Assert.AreEqual(0, screen.toProcess);
            Assert.AreEqual(1, store.calls.Count);
        }

        [Test]
        public void DocumentRoutinesReportProgressResultsAndErrorNames()
        {
            CloudDocumentTestPanel screen = Make("Documents").AddComponent<CloudDocumentTestPanel>();
            screen.StartCoroutine(CloudDocumentTestRoutines.Read(screen));
            store.operations["read " + CloudTestTexts.Document].progress = 0.5f;
            Frames.Run(1, kFrame);
            Assert.AreEqual(CloudTestTexts.ProgressPrefix + 0.5f, screen.documentStatus);
            store.Finish("read " + CloudTestTexts.Document, true, Encoding.UTF8.GetBytes("Hello"));
            Frames.Run(1, kFrame);
            Assert.AreEqual(CloudTestTexts.Succeeded + " Hello", screen.documentStatus);

            screen.StartCoroutine(CloudDocumentTestRoutines.FileExists(screen));
            store.Finish("exists " + CloudTestTexts.Document, false, false, 2);
            Frames.Run(1, kFrame);
            Assert.AreEqual(CloudTestTexts.Failed + " " + CloudTestTexts.No + CloudTestTexts.ErrorSeparator + "NotFound",
                            screen.documentStatus);

            screen.StartCoroutine(CloudDocumentTestRoutines.Write(screen, CloudTestTexts.SecondText));
            Assert.Contains("write " + CloudTestTexts.Document + " " + CloudTestTexts.SecondText, store.calls);
        }

        static NimbexDocumentVersions ThreeVersions()
        {
            var date = new DateTime(2026, 12, 18, 7, 30, 0);
            return new NimbexDocumentVersions {
                versionsHash = "h1",
                versions = new[] {
                    new NimbexDocumentVersion { identifier = new byte[] { 1 }, modificationDate = date, isConflict = true },
                    new NimbexDocumentVersion { identifier = new byte[] { 2 }, modificationDate = date, isConflict = false },
                    new NimbexDocumentVersion { identifier = new byte[] { 3 }, modificationDate = date, isConflict = true },
                }
            };
        }

        [Test]
        public void VersionsAreListedFromOneAndTheLastOldOrCurrentOneIsTaken()
        {
            CloudDocumentTestPanel screen = Make("Documents").AddComponent<CloudDocumentTestPanel>();
            screen.StartCoroutine(CloudDocumentTestRoutines.ListVersions(screen));
            store.Finish("versions " + CloudTestTexts.Document, true, ThreeVersions());
            Frames.Run(1, kFrame);
            StringAssert.EndsWith("2 2026-12-18 07:30:00" + CloudTestTexts.CurrentMark + "\n3 2026-12-18 07:30:00",
                                  screen.documentStatus);

            store.calls.Clear();
            screen.StartCoroutine(CloudDocumentTestRoutines.ReadOldVersion(screen));
            store.Finish("versions " + CloudTestTexts.Document, true, ThreeVersions());
            Frames.Run(1, kFrame);
            screen.StartCoroutine(CloudDocumentTestRoutines.PickCurrentVersion(screen));
            store.Finish("versions " + CloudTestTexts.Document, true, ThreeVersions());
            Frames.Run(1, kFrame);
            Assert.Contains("read version 3", store.calls);
            Assert.Contains("pick 2 h1", store.calls);
        }
    }
}
