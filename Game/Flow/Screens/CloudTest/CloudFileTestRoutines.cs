using System;
using System.Collections;
using System.IO;
using NorvoEngine;
using Persistence.Cloud;

namespace Flow
{
    // The routines behind the file test screen's four buttons: check, pull, push or delete every
    // document, keeping the screen's counters and its table of outcomes. The checks run side by side;
    // the transfers and deletions one after another.
    public static class CloudFileTestRoutines
    {
        // The error code the checks count separately.
        public const int kCountedErrorCode = 10;

        static ICloudTestDocuments Store { get { return CloudTestScreens.documents; } }

        // The names a root listing gave; an answer that is no list of names counts as none.
        static string[] Names(NimbexDocumentOperation listing)
        {
            return listing.result as string[] ?? new string[0];
        }

        public static IEnumerator CheckAll(CloudFileTestPanel screen)
        {
            NimbexDocumentOperation listing = Store.DirectoryFiles("");
            while (!listing.finished)
                yield return null;
            screen.status = listing.success ? CloudTestTexts.ListingSucceeded : CloudTestTexts.ListingFailed;
            string[] names = Names(listing);
            screen.toCheck = names.Length;
            foreach (string name in names)
                screen.StartCoroutine(CheckOne(screen, name));
        }

        public static IEnumerator CheckOne(CloudFileTestPanel screen, string name)
        {
            NimbexDocumentOperation check = Store.FileHasConflictVersions(name);
            while (!check.finished)
                yield return null;
            if (check.success)
            {
                bool conflicts = check.result is bool && (bool)check.result;
                screen.results[name] = conflicts ? CloudTestTexts.Conflicting : CloudTestTexts.NotConflicting;
            }
            else
            {
                screen.results[name] = CloudTestTexts.CheckFailedPrefix +
                                       (check.error != null ? check.error.Value.ToString() : "");
                ++screen.checkFailed;
                if (check.error != null && (int)check.error.Value == kCountedErrorCode)
                    ++screen.checkFailedCode10;
            }
            ++screen.checkedCount;
        }

        public static IEnumerator PullAll(CloudFileTestPanel screen)
        {
            NimbexDocumentOperation listing = Store.DirectoryFiles("");
            while (!listing.finished)
                yield return null;
            string[] names = Names(listing);
            screen.toProcess = names.Length;
            foreach (string name in names)
            {
                // The name becomes a path under the local folder.
                if (!IsPlainFileName(name))
                {
                    Debug.LogError("CloudFileTestPanel: " + CloudTestTexts.UnsafeName + "\"" + name + "\"");
                    ++screen.failed;
                    continue;
                }
                NimbexDocumentOperation pull = Store.PullCloudToLocal(name, true);
                while (!pull.finished)
                    yield return null;
                Count(screen, pull);
            }
        }

        public static IEnumerator PushAll(CloudFileTestPanel screen)
        {
            string[] files;
            try
            {
                files = Directory.GetFiles(Application.persistentDataPath);
            }
            catch (Exception exception)
            {
                Debug.LogError("CloudFileTestPanel: the local folder cannot be listed (" + exception.Message + ")");
                files = new string[0];
            }
            screen.toProcess = files.Length;
            foreach (string file in files)
            {
                NimbexDocumentOperation push = Store.PushLocalToCloud(Path.GetFileName(file), true);
                while (!push.finished)
                    yield return null;
                Count(screen, push);
            }
        }

        public static IEnumerator DeleteAll(CloudFileTestPanel screen)
        {
            NimbexDocumentOperation listing = Store.DirectoryFiles("");
            while (!listing.finished)
                yield return null;
            string[] names = Names(listing);
            screen.toProcess = names.Length;
            foreach (string name in names)
            {
                NimbexDocumentOperation delete = Store.FileDelete(name);
                while (!delete.finished)
                    yield return null;
                Count(screen, delete);
            }
        }

        static void Count(CloudFileTestPanel screen, NimbexDocumentOperation operation)
        {
            if (operation.success)
                ++screen.succeeded;
            else
                ++screen.failed;
        }

        // Not empty, not "." or "..", not rooted and without a separator of any platform.
        public static bool IsPlainFileName(string name)
        {
            if (string.IsNullOrEmpty(name) || name == "." || name == "..")
                return false;
            if (name.IndexOf('/') >= 0 || name.IndexOf('\\') >= 0 || name.IndexOf(':') >= 0)
                return false;
            return !Path.IsPathRooted(name);
        }
    }
}
