using System;
using System.IO;
using System.Linq;
using NUnit.Framework;
using NorvoEngine;
using Persistence.Cloud;

namespace NorvoTests
{
    // The document operations over the local cloud, the plug-in path.
    [TestFixture]
    public class CloudDocumentTests : NimbexFixture
    {
        [Test]
        public void AWrittenDocumentIsReadBackWithItsProgress()
        {
            NimbexDocumentOperation write = Finish(NimbexDocument.WriteDocument("saves/game.dat", Bytes("progress")));
            AssertError(null, write, "write");
            Assert.AreEqual(true, write.result);
            Assert.AreEqual("progress", File.ReadAllText(CloudFile("saves/game.dat")));

            NimbexDocumentOperation read = Finish(NimbexDocument.ReadDocument("saves/game.dat"));
            AssertError(null, read, "read");
            Assert.AreEqual("progress", Text(read.result));

            NimbexDocumentOperation missing = Finish(NimbexDocument.ReadDocument("none.dat"));
            AssertError(NimbexDocumentError.NotFound, missing, "a missing document");
            Assert.IsNull(missing.result);
        }

        [Test]
        public void AWaitingReadTakesTheLatestProgressEachFrame()
        {
            Finish(NimbexDocument.WriteDocument("a.dat", Bytes("1")));
            LocalCloud.SetSilent(true);
            NimbexDocumentOperation read = NimbexDocument.ReadDocument("a.dat");
            string open = Array.Find(LocalCloud.CallLog(), call => call.StartsWith("Open "));
            string id = open.Substring("Open ".Length);
            NimbexManager.Instance.DocumentProgressDidChange(id + ";0.250000");
            NimbexManager.Instance.DocumentProgressDidChange(id + ";0.750000");
            Step(1);
            Assert.AreEqual(0.75f, read.progress);
            Assert.IsFalse(read.finished);
            NimbexManager.Instance.DocumentStatusDidChange(id + ".1.-1");
            Finish(read);
            Assert.AreEqual("1", Text(read.result));
        }

        [Test]
        public void ExistenceAndDeletionAnswerBooleans()
        {
            Finish(NimbexDocument.WriteDocument("a.dat", Bytes("1")));
            Assert.AreEqual(true, Finish(NimbexDocument.DocumentExists("a.dat")).result);
            Assert.AreEqual(true, Finish(NimbexDocument.DeleteDocument("a.dat")).result);
            Assert.AreEqual(false, Finish(NimbexDocument.DocumentExists("a.dat")).result);
            NimbexDocumentOperation again = Finish(NimbexDocument.DeleteDocument("a.dat"));
            AssertError(NimbexDocumentError.NotFound, again, "deleting a missing document");
            Assert.AreEqual(false, again.result);
        }

        [Test]
        public void ANativeTimeOfZeroIsTheEpochInLocalTime()
        {
            Finish(NimbexDocument.WriteDocument("a.dat", Bytes("1")));
            LocalCloud.SetModificationTime("a.dat", 0);
            NimbexDocumentOperation date = Finish(NimbexDocument.DocumentModificationDate("a.dat"));
            AssertError(null, date, "date");
            Assert.AreEqual(new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc).ToLocalTime(), date.result);
            Assert.IsNull(Finish(NimbexDocument.DocumentModificationDate("none.dat")).result);
        }

        [Test]
        public void CopiesAndMovesNeedOverwriteOntoAnExistingDocument()
        {
            Finish(NimbexDocument.WriteDocument("a.dat", Bytes("A")));
            Finish(NimbexDocument.WriteDocument("b.dat", Bytes("B")));
            AssertError(NimbexDocumentError.AlreadyExists, Finish(NimbexDocument.CopyDocument("a.dat", "b.dat", false)), "copy");
            AssertError(null, Finish(NimbexDocument.CopyDocument("a.dat", "c.dat", false)), "copy to a new path");
            AssertError(null, Finish(NimbexDocument.MoveDocument("a.dat", "b.dat", true)), "move with overwrite");
            Assert.AreEqual("A", File.ReadAllText(CloudFile("b.dat")));
            Assert.AreEqual("A", File.ReadAllText(CloudFile("c.dat")));
            Assert.IsFalse(File.Exists(CloudFile("a.dat")));
        }

        [Test]
        public void FoldersAreMadeListedCopiedAndDeleted()
        {
            AssertError(null, Finish(NimbexDocument.CreateFolder("box/inner")), "create");
            Finish(NimbexDocument.WriteDocument("box/b.dat", Bytes("b")));
            Finish(NimbexDocument.WriteDocument("box/a.dat", Bytes("a")));
            Assert.AreEqual(true, Finish(NimbexDocument.FolderExists("box")).result);
            CollectionAssert.AreEqual(new[] { "a.dat", "b.dat" }, (string[])Finish(NimbexDocument.ListFolderFiles("box")).result);
            CollectionAssert.AreEqual(new[] { "inner" }, (string[])Finish(NimbexDocument.ListSubfolders("box")).result);
            CollectionAssert.AreEqual(new[] { "box" }, (string[])Finish(NimbexDocument.ListSubfolders("")).result,
                                      "the empty path lists the root");
            Assert.IsInstanceOf<DateTime>(Finish(NimbexDocument.FolderModificationDate("box")).result);

            AssertError(null, Finish(NimbexDocument.CopyFolder("box", "copy", false)), "copy");
            Assert.AreEqual("a", File.ReadAllText(CloudFile("copy/a.dat")));
            AssertError(null, Finish(NimbexDocument.MoveFolder("copy", "moved", false)), "move");
            Assert.IsTrue(Directory.Exists(CloudFile("moved/inner")));
            Assert.AreEqual(true, Finish(NimbexDocument.DeleteFolder("box")).result);
            Assert.IsFalse(Directory.Exists(CloudFile("box")));
        }

        [Test]
        public void ADocumentWithoutOtherVersionsListsNone()
        {
            Finish(NimbexDocument.WriteDocument("a.dat", Bytes("mine")));
            Assert.AreEqual(false, Finish(NimbexDocument.HasVersionConflict("a.dat")).result);
            NimbexDocumentOperation listed = Finish(NimbexDocument.ListVersions("a.dat"));
            AssertError(null, listed, "list");
            NimbexDocumentVersions versions = (NimbexDocumentVersions)listed.result;
            Assert.AreEqual(0, versions.versions.Length);
            StringAssert.IsMatch("^[0-9a-f]{32}$", versions.versionsHash);
        }

        [Test]
        public void AConflictFromAnotherDeviceIsResolvedByIdentifierAndHash()
        {
            Finish(NimbexDocument.WriteDocument("a.dat", Bytes("mine")));
            LocalCloud.WriteConflict("a.dat", "theirs", 86400);
            Assert.AreEqual(true, Finish(NimbexDocument.HasVersionConflict("a.dat")).result);
            NimbexDocumentVersions versions = (NimbexDocumentVersions)Finish(NimbexDocument.ListVersions("a.dat")).result;
            Assert.AreEqual(2, versions.versions.Length);
            NimbexDocumentVersion theirs = versions.versions.Single(version => version.isConflict);
            Assert.AreEqual(new DateTime(1970, 1, 2, 0, 0, 0, DateTimeKind.Utc).ToLocalTime(), theirs.modificationDate);
            Assert.AreEqual("theirs", Text(Finish(NimbexDocument.ReadVersion("a.dat", theirs.identifier)).result));

            AssertError(NimbexDocumentError.VersionsChanged,
                        Finish(NimbexDocument.ResolveToVersion("a.dat", theirs.identifier, new string('0', 32))), "a stale hash");
            NimbexDocumentOperation resolved = Finish(NimbexDocument.ResolveToVersion("a.dat", theirs.identifier, versions.versionsHash));
            AssertError(null, resolved, "resolve");
            Assert.AreEqual(true, resolved.result);
            Assert.AreEqual("theirs", Text(Finish(NimbexDocument.ReadDocument("a.dat")).result));
            Assert.AreEqual(false, Finish(NimbexDocument.HasVersionConflict("a.dat")).result);
        }

        [Test]
        public void CopiesBetweenTheCloudAndTheLocalFolder()
        {
            Directory.CreateDirectory(folder + "/Local");
            Assert.IsTrue(NimbexDocument.SetLocalFallbackPath(folder + "/Local/"));
            Assert.AreEqual(folder + "/Local/", NimbexDocument.GetLocalDirectoryPath());
            Finish(NimbexDocument.WriteDocument("a.dat", Bytes("cloud")));
            AssertError(null, Finish(NimbexDocument.DownloadCloudCopy("a.dat", false)), "download");
            Assert.AreEqual("cloud", File.ReadAllText(folder + "/Local/a.dat"));
            File.WriteAllText(folder + "/Local/a.dat", "local");
            AssertError(NimbexDocumentError.AlreadyExists, Finish(NimbexDocument.UploadLocalCopy("a.dat", false)), "upload");
            AssertError(null, Finish(NimbexDocument.UploadLocalCopy("a.dat", true)), "upload with overwrite");
            Assert.AreEqual("local", File.ReadAllText(CloudFile("a.dat")));
        }

        [Test]
        public void TwoOperationsOnOneDocumentRunInStartOrder()
        {
            NimbexDocumentOperation write = NimbexDocument.WriteDocument("a.dat", Bytes("first"));
            NimbexDocumentOperation read = NimbexDocument.ReadDocument("a.dat");
            Finish(read);
            Assert.IsTrue(write.finished);
            Assert.AreEqual("first", Text(read.result));
            string[] calls = LocalCloud.CallLog();
            int writeCall = Array.FindIndex(calls, call => call.StartsWith("Write "));
            int openCall = Array.FindIndex(calls, call => call.StartsWith("Open "));
            int firstDismiss = Array.FindIndex(calls, call => call.StartsWith("Dismiss "));
            Assert.Less(writeCall, firstDismiss);
            Assert.Less(firstDismiss, openCall, "the second call is made after the first released the document");
        }

        [Test]
        public void ARefusingNativeSideGivesError0AndASilentOneIsWaitedFor()
        {
            LocalCloud.SetRefusing(true);
            NimbexDocumentOperation refused = Finish(NimbexDocument.WriteDocument("a.dat", Bytes("1")));
            AssertError(NimbexDocumentError.Unspecified, refused, "refused");
            Assert.IsNull(refused.result);
            LocalCloud.SetRefusing(false);

            LocalCloud.SetSilent(true);
            NimbexDocumentOperation waiting = NimbexDocument.DocumentExists("a.dat");
            Step(30);
            Assert.IsFalse(waiting.finished, "no time limit");
        }

        [Test]
        public void ChangesFromAnotherDeviceReachTheHandlerInOrder()
        {
            NimbexDocumentExternalChange[] received = null;
            NimbexDocument.ChangeHandler += changes => received = changes;
            NimbexManager.Instance.FileDidChange("2:a.dat:0:b/c.dat:2");
            Assert.AreEqual(2, received.Length);
            Assert.AreEqual("a.dat", received[0].path);
            Assert.AreEqual(0, received[0].kind);
            Assert.AreEqual("b/c.dat", received[1].path);
            Assert.AreEqual(2, received[1].kind);

            received = null;
            LocalCloud.ChangeFile("d.dat", "x", false);
            Step(2);
            Assert.AreEqual("d.dat", received.Single().path, "messaging went on with the handler");
            Assert.AreEqual(1, received[0].kind);
        }

        [Test]
        public void WithoutListenerOrHandlerAChangeMessageIsNotParsed()
        {
            LogCapture.Start();
            NimbexManager.Instance.FileDidChange("not a number");
            StringAssert.DoesNotContain("malformed", LogCapture.Stop());
            NimbexDocument.ChangeHandler += changes => { };
            LogCapture.Start();
            NimbexManager.Instance.FileDidChange("3:a.dat:0");
            StringAssert.Contains("FileDidChange: the message \"3:a.dat:0\" is malformed", LogCapture.Stop());
        }
    }
}
