using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Text;
using NorvoEngine;
using Persistence.Cloud;

namespace Persistence.Examples
{
    // A screen of buttons that try every document operation of the cloud plug-in and show the outcome of
    // the last one as a status line. Two columns of half the screen's width, rows of a nineteenth of its
    // height; the status fills the row after the last button.
    public class CloudDocumentTestScreen : MonoBehaviour
    {
        const int RowsPerScreen = 19;

        public string status = "";
        // Copies and moves replace their target.
        public bool overwrite = true;

        struct Entry
        {
            public string caption;
            public Action press;
        }

        List<Entry> entries;

        List<Entry> Entries
        {
            get
            {
                if (entries == null)
                    entries = MakeEntries();
                return entries;
            }
        }

        List<Entry> MakeEntries()
        {
            var list = new List<Entry>();
            Action<string, Action> add = (caption, press) => list.Add(new Entry { caption = caption, press = press });
            Action<string, Func<NimbexDocumentOperation>, Func<object, string>> test =
                (caption, start, describe) => add(caption, () => StartCoroutine(Report(start(), describe)));

            test("Write", () => NimbexDocument.WriteDocument(CloudExampleTexts.TestDocument, Utf8(CloudExampleTexts.TestContents)), Done);
            test("Read", () => NimbexDocument.ReadDocument(CloudExampleTexts.TestDocument), DecodedText);
            test("Exists", () => NimbexDocument.DocumentExists(CloudExampleTexts.TestDocument), Answer);
            test("Date", () => NimbexDocument.DocumentModificationDate(CloudExampleTexts.TestDocument), Date);
            test("Copy", () => NimbexDocument.CopyDocument(CloudExampleTexts.TestDocument, CloudExampleTexts.TestCopy, overwrite), Done);
            test("Move back", () => NimbexDocument.MoveDocument(CloudExampleTexts.TestCopy, CloudExampleTexts.TestDocument, overwrite), Done);
            test("Delete", () => NimbexDocument.DeleteDocument(CloudExampleTexts.TestDocument), Done);
            test("Has conflict", () => NimbexDocument.HasVersionConflict(CloudExampleTexts.TestDocument), Answer);
            test("Versions", () => NimbexDocument.ListVersions(CloudExampleTexts.TestDocument), Versions);
            add("Read first version", () => StartCoroutine(ReadFirstVersion()));
            test("Create folder", () => NimbexDocument.CreateFolder(CloudExampleTexts.TestFolder), Done);
            test("Folder exists", () => NimbexDocument.FolderExists(CloudExampleTexts.TestFolder), Answer);
            test("List files", () => NimbexDocument.ListFolderFiles(CloudExampleTexts.TestFolder), Listing);
            test("List folders", () => NimbexDocument.ListSubfolders(""), Listing);
            test("Folder date", () => NimbexDocument.FolderModificationDate(CloudExampleTexts.TestFolder), Date);
            test("Delete folder", () => NimbexDocument.DeleteFolder(CloudExampleTexts.TestFolder), Done);
            test("Download copy", () => NimbexDocument.DownloadCloudCopy(CloudExampleTexts.TestDocument, overwrite), Done);
            test("Upload copy", () => NimbexDocument.UploadLocalCopy(CloudExampleTexts.TestDocument, overwrite), Done);
            add("Watch changes", () =>
            {
                NimbexDocument.ChangeHandler = changes => status = changes.Length + " changes";
                status = CloudExampleTexts.Finished;
            });
            add("Ignore hidden files", () => Call(() => NimbexDocument.IgnoreHiddenFiles(true)));
            add("Copy local to cloud", () => Call(() => NimbexDocument.SetDocumentLocalToCloudPolicy(true)));
            add("Container", () => status = NimbexDocument.IsContainerAvailable.ToString());
            add("Local folder", () => status = NimbexDocument.GetLocalDirectoryPath() ?? "");
            add("Local write", () => Call(() =>
            {
                string file = LocalFile();
                Directory.CreateDirectory(Path.GetDirectoryName(file));
                File.WriteAllText(file, CloudExampleTexts.TestContents, Encoding.UTF8);
            }));
            add("Local exists", () => status = File.Exists(LocalFile()) ? CloudExampleTexts.Present : CloudExampleTexts.Missing);
            add("Local date", () => status = File.Exists(LocalFile()) ? Date(File.GetLastWriteTime(LocalFile()))
                                                                        : CloudExampleTexts.Missing);
            add("Local delete", () => Call(() => File.Delete(LocalFile())));
            return list;
        }

        // Tests: what the button with that caption does when released.
        internal void Press(string caption)
        {
            Entry entry = Entries.Find(e => e.caption == caption);
            if (entry.press == null)
                throw new ArgumentException("no button \"" + caption + "\"", "caption");
            entry.press();
        }

        internal string[] Captions()
        {
            return Entries.ConvertAll(e => e.caption).ToArray();
        }

        void OnGUI()
        {
            float columnWidth = Screen.width / 2;
            int rowHeight = Screen.height / RowsPerScreen;
            List<Entry> all = Entries;
            for (int i = 0; i < all.Count; ++i)
            {
                var cell = new Rect((i % 2) * columnWidth, (i / 2) * rowHeight, columnWidth, rowHeight);
                if (GUI.Button(cell, all[i].caption))
                    all[i].press();
            }
            int statusRow = (all.Count + 1) / 2;
            GUI.Label(new Rect(0, statusRow * rowHeight, Screen.width, rowHeight), status);
        }

        // One frame after another until the operation is over, then its outcome as the status.
        IEnumerator Report(NimbexDocumentOperation operation, Func<object, string> describe)
        {
            while (!operation.finished)
                yield return null;
            status = operation.success ? describe(operation.result) : ErrorText(operation.error);
        }

        IEnumerator ReadFirstVersion()
        {
            NimbexDocumentOperation listing = NimbexDocument.ListVersions(CloudExampleTexts.TestDocument);
            while (!listing.finished)
                yield return null;
            if (!listing.success)
            {
                status = ErrorText(listing.error);
                yield break;
            }
            var versions = (NimbexDocumentVersions)listing.result;
            if (versions.versions == null || versions.versions.Length == 0)
            {
                status = CloudExampleTexts.NoItems;
                yield break;
            }
            yield return StartCoroutine(Report(NimbexDocument.ReadVersion(CloudExampleTexts.TestDocument,
                                                                          versions.versions[0].identifier),
                                               DecodedText));
        }

        // A synchronous call: done, or the exception's message.
        void Call(Action call)
        {
            try
            {
                call();
                status = CloudExampleTexts.Finished;
            }
            catch (Exception e)
            {
                status = e.Message;
            }
        }

        static string LocalFile()
        {
            return Path.Combine(NimbexDocument.GetLocalDirectoryPath() ?? "", CloudExampleTexts.LocalTestFile);
        }

        static byte[] Utf8(string text) { return Encoding.UTF8.GetBytes(text); }

        internal static string ErrorText(NimbexDocumentError? error)
        {
            return CloudExampleTexts.ErrorPrefix + (int)(error ?? NimbexDocumentError.Unspecified);
        }

        static string Done(object result) { return CloudExampleTexts.Finished; }
        static string Answer(object result) { return Convert.ToString(result); }
        static string DecodedText(object result) { return result == null ? "" : Encoding.UTF8.GetString((byte[])result); }

        static string Date(object result)
        {
            return result is DateTime ? ((DateTime)result).ToString("yyyy-MM-dd HH:mm:ss") : CloudExampleTexts.Missing;
        }

        static string Listing(object result)
        {
            var names = result as string[];
            return names == null || names.Length == 0 ? CloudExampleTexts.NoItems : string.Join(", ", names);
        }

        static string Versions(object result)
        {
            var versions = (NimbexDocumentVersions)result;
            if (versions.versions == null || versions.versions.Length == 0)
                return CloudExampleTexts.NoItems;
            var lines = new List<string>();
            foreach (NimbexDocumentVersion version in versions.versions)
                lines.Add(Date(version.modificationDate) + (version.isConflict ? " conflict" : ""));
            return string.Join(", ", lines.ToArray());
        }
    }
}
