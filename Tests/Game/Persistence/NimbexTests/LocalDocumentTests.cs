using System;
using System.IO;
using NUnit.Framework;
using NorvoEngine;
using Persistence.Cloud;

namespace NorvoTests
{
    // The document operations where the platform lacks the plug-in: files under the local folder.
    [TestFixture]
    public class LocalDocumentTests : NimbexFixture
    {
        string local;

        protected override string SystemDescription { get { return UnsupportedSystem; } }

        [SetUp]
        public void UseLocalFolder()
        {
            local = folder + "/Local";
            Directory.CreateDirectory(local);
            Assert.IsTrue(NimbexDocument.SetLocalFallbackPath(local));
            Assert.AreEqual(local + "/", NimbexManager.localPath);
        }

        // Local operations finish in the call's own step.
        static NimbexDocumentOperation Now(NimbexDocumentOperation operation)
        {
            Assert.IsTrue(operation.finished);
            return operation;
        }

        [Test]
        public void WriteReadDateAndDelete()
        {
            AssertError(null, Now(NimbexDocument.WriteDocument("a.dat", Bytes("1"))), "write");
            Assert.AreEqual("1", Text(Now(NimbexDocument.ReadDocument("a.dat")).result));
            Assert.AreEqual(true, Now(NimbexDocument.DocumentExists("a.dat")).result);
            Assert.AreEqual(File.GetLastWriteTime(local + "/a.dat"), Now(NimbexDocument.DocumentModificationDate("a.dat")).result);
            AssertError(null, Now(NimbexDocument.DeleteDocument("a.dat")), "delete");
            AssertError(NimbexDocumentError.NotFound, Now(NimbexDocument.DeleteDocument("a.dat")), "deleting a missing file");
            AssertError(NimbexDocumentError.NotFound, Now(NimbexDocument.ReadDocument("a.dat")), "reading a missing file");
            AssertError(NimbexDocumentError.AccessFailure, Now(NimbexDocument.WriteDocument("no/such/a.dat", Bytes("1"))),
                        "writing into a missing folder");
        }

        [TestCase(false)]
        [TestCase(true)]
        public void CopyOrMoveOntoAnExistingFileNeedsOverwrite(bool move)
        {
            File.WriteAllText(local + "/a.dat", "A");
            File.WriteAllText(local + "/b.dat", "B");
            Func<bool, NimbexDocumentOperation> run = overwrite =>
                Now(move ? NimbexDocument.MoveDocument("a.dat", "b.dat", overwrite) : NimbexDocument.CopyDocument("a.dat", "b.dat", overwrite));
            AssertError(NimbexDocumentError.AlreadyExists, run(false), "without overwrite");
            Assert.AreEqual("A", File.ReadAllText(local + "/a.dat"));
            Assert.AreEqual("B", File.ReadAllText(local + "/b.dat"));
            AssertError(null, run(true), "with overwrite");
            Assert.AreEqual("A", File.ReadAllText(local + "/b.dat"));
            Assert.AreEqual(!move, File.Exists(local + "/a.dat"));
        }

        [TestCase(false)]
        [TestCase(true)]
        public void FolderCopyOrMoveWithOverwriteNeedsAnEmptyDestination(bool move)
        {
            Directory.CreateDirectory(local + "/src/inner");
            File.WriteAllText(local + "/src/inner/x.dat", "x");
            Directory.CreateDirectory(local + "/full");
            File.WriteAllText(local + "/full/kept.dat", "k");
            Func<string, NimbexDocumentOperation> run = destination =>
                Now(move ? NimbexDocument.MoveFolder("src", destination, true) : NimbexDocument.CopyFolder("src", destination, true));
            AssertError(NimbexDocumentError.AccessFailure, run("full"), "onto a folder with contents");
            Assert.AreEqual("k", File.ReadAllText(local + "/full/kept.dat"));
            Assert.IsTrue(File.Exists(local + "/src/inner/x.dat"));

            Directory.CreateDirectory(local + "/empty");
            AssertError(null, run("empty"), "onto an empty folder");
            Assert.AreEqual("x", File.ReadAllText(local + "/empty/inner/x.dat"));
            Assert.AreEqual(!move, Directory.Exists(local + "/src"));
            AssertError(NimbexDocumentError.AlreadyExists, Now(NimbexDocument.CopyFolder("empty", "full", false)), "without overwrite");
        }

        [Test]
        public void ListingsKeepTheSeparatorAfterAPathWithoutOne()
        {
            Directory.CreateDirectory(local + "/box/sub");
            File.WriteAllText(local + "/box/a.dat", "");
            CollectionAssert.AreEqual(new[] { "/a.dat" }, (string[])Now(NimbexDocument.ListFolderFiles("box")).result);
            CollectionAssert.AreEqual(new[] { "a.dat" }, (string[])Now(NimbexDocument.ListFolderFiles("box/")).result);
            CollectionAssert.AreEqual(new[] { "/sub" }, (string[])Now(NimbexDocument.ListSubfolders("box")).result);
            AssertError(NimbexDocumentError.NotFound, Now(NimbexDocument.ListFolderFiles("none")), "a missing folder");
        }

        [Test]
        public void FoldersAreMadeWithTheirParentsAndDeletedWithTheirContents()
        {
            AssertError(null, Now(NimbexDocument.CreateFolder("a/b/c")), "create");
            File.WriteAllText(local + "/a/b/c/x.dat", "");
            Assert.AreEqual(true, Now(NimbexDocument.FolderExists("a/b")).result);
            Assert.IsInstanceOf<DateTime>(Now(NimbexDocument.FolderModificationDate("a")).result);
            AssertError(null, Now(NimbexDocument.DeleteFolder("a")), "delete");
            Assert.IsFalse(Directory.Exists(local + "/a"));
            AssertError(NimbexDocumentError.NotFound, Now(NimbexDocument.DeleteFolder("a")), "deleting a missing folder");
        }

        [Test]
        public void OperationsWithoutALocalEquivalentNameTheMissingCloud()
        {
            byte[] identifier = Bytes("v1");
            AssertError(NimbexDocumentError.VersionsNeedCloud, Now(NimbexDocument.HasVersionConflict("a.dat")), "conflict");
            AssertError(NimbexDocumentError.VersionsNeedCloud, Now(NimbexDocument.ListVersions("a.dat")), "list");
            AssertError(NimbexDocumentError.VersionsNeedCloud, Now(NimbexDocument.ReadVersion("a.dat", identifier)), "read");
            AssertError(NimbexDocumentError.VersionsNeedCloud, Now(NimbexDocument.ResolveToVersion("a.dat", identifier, "h")), "resolve");
            AssertError(NimbexDocumentError.CopyNeedsCloud, Now(NimbexDocument.DownloadCloudCopy("a.dat", true)), "download");
            AssertError(NimbexDocumentError.CopyNeedsCloud, Now(NimbexDocument.UploadLocalCopy("a.dat", true)), "upload");
            Assert.IsFalse(NimbexDocument.IsContainerAvailable);
            Assert.IsFalse(NimbexDocument.AddChangeListener(NimbexManager.Instance));
        }

        static readonly Func<string, NimbexDocumentOperation>[] EveryOperation = {
            path => NimbexDocument.DocumentExists(path), path => NimbexDocument.DeleteDocument(path),
            path => NimbexDocument.WriteDocument(path, new byte[1]), path => NimbexDocument.ReadDocument(path),
            path => NimbexDocument.DocumentModificationDate(path), path => NimbexDocument.CopyDocument(path, "b", true),
            path => NimbexDocument.MoveDocument(path, "b", true), path => NimbexDocument.HasVersionConflict(path),
            path => NimbexDocument.ListVersions(path), path => NimbexDocument.ReadVersion(path, new byte[1]),
            path => NimbexDocument.ResolveToVersion(path, new byte[1], "h"), path => NimbexDocument.CreateFolder(path),
            path => NimbexDocument.FolderExists(path), path => NimbexDocument.DeleteFolder(path),
            path => NimbexDocument.ListFolderFiles(path), path => NimbexDocument.ListSubfolders(path),
            path => NimbexDocument.FolderModificationDate(path), path => NimbexDocument.CopyFolder(path, "b", true),
            path => NimbexDocument.MoveFolder(path, "b", true), path => NimbexDocument.DownloadCloudCopy(path, true),
            path => NimbexDocument.UploadLocalCopy(path, true),
        };

        [Test]
        public void ANullPathIsAnInvalidArgumentEverywhere()
        {
            for (int i = 0; i < EveryOperation.Length; ++i)
                AssertError(NimbexDocumentError.InvalidArgument, Now(EveryOperation[i](null)), "operation " + i);
        }

        [TestCase("../outside.dat")]
        [TestCase("/tmp/outside.dat")]
        [TestCase("a/../../outside.dat")]
        public void PathsLeavingTheLocalFolderAreRefused(string path)
        {
            File.WriteAllText(folder + "/outside.dat", "kept");
            for (int i = 0; i < EveryOperation.Length; ++i)
            {
                NimbexDocumentOperation operation = Now(EveryOperation[i](path));
                Assert.IsTrue(operation.error == NimbexDocumentError.InvalidArgument ||
                              operation.error == NimbexDocumentError.VersionsNeedCloud ||
                              operation.error == NimbexDocumentError.CopyNeedsCloud, "operation " + i);
            }
            AssertError(NimbexDocumentError.InvalidArgument, Now(NimbexDocument.CopyDocument("a.dat", "../x.dat", true)), "destination");
            Assert.AreEqual("kept", File.ReadAllText(folder + "/outside.dat"));
        }
    }
}
