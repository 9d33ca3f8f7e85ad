using System.Collections;
using System.Text;
using Persistence.Cloud;

namespace Flow
{
    // The routines behind the document test screen's buttons, one per operation. Each waits for its
    // operation frame by frame and writes the outcome into the screen's document status; transfers
    // show their progress meanwhile. All work on the screen's fixed document or folder.
    public static class CloudDocumentTestRoutines
    {
        static ICloudTestDocuments Store { get { return CloudTestScreens.documents; } }

        static IEnumerator Report(CloudDocumentTestPanel screen, NimbexDocumentOperation operation, bool showProgress)
        {
            while (!operation.finished)
            {
                if (showProgress)
                    screen.documentStatus = CloudTestTexts.ProgressPrefix + operation.progress;
                yield return null;
            }
            screen.documentStatus = CloudTestTexts.Outcome(operation);
        }

        public static IEnumerator Write(CloudDocumentTestPanel screen, string text)
        {
            return Report(screen, Store.FileWrite(CloudTestTexts.Document, Encoding.UTF8.GetBytes(text)), false);
        }

        public static IEnumerator Read(CloudDocumentTestPanel screen)
        {
            return Report(screen, Store.FileRead(CloudTestTexts.Document), true);
        }

        public static IEnumerator Delete(CloudDocumentTestPanel screen) { return Report(screen, Store.FileDelete(CloudTestTexts.Document), false); }

        public static IEnumerator FileDate(CloudDocumentTestPanel screen)
        {
            return Report(screen, Store.FileModificationDate(CloudTestTexts.Document), false);
        }

        public static IEnumerator FileExists(CloudDocumentTestPanel screen) { return Report(screen, Store.FileExists(CloudTestTexts.Document), false); }

        public static IEnumerator Copy(CloudDocumentTestPanel screen)
        {
            return Report(screen, Store.FileCopy(CloudTestTexts.Document, CloudTestTexts.DocumentCopy, true), true);
        }

        public static IEnumerator HasConflicts(CloudDocumentTestPanel screen)
        {
            return Report(screen, Store.FileHasConflictVersions(CloudTestTexts.Document), false);
        }

        public static IEnumerator ListVersions(CloudDocumentTestPanel screen)
        {
            NimbexDocumentOperation listing = Store.FileFetchAllVersions(CloudTestTexts.Document);
            while (!listing.finished)
                yield return null;
            screen.documentStatus = listing.success && listing.result is NimbexDocumentVersions
                                        ? CloudTestTexts.Succeeded + "\n" + CloudTestTexts.Versions((NimbexDocumentVersions)listing.result)
                                        : CloudTestTexts.Outcome(listing);
        }

        // The last listed version that is (current) or is not (old) the current one; false when the
        // listing failed or holds none, with the status written.
        static bool FindVersion(CloudDocumentTestPanel screen, NimbexDocumentOperation listing, bool current,
                                out NimbexDocumentVersion found, out string versionsHash)
        {
            found = new NimbexDocumentVersion();
            versionsHash = null;
            if (!listing.success || !(listing.result is NimbexDocumentVersions))
            {
                screen.documentStatus = CloudTestTexts.Outcome(listing);
                return false;
            }
            var versions = (NimbexDocumentVersions)listing.result;
            versionsHash = versions.versionsHash;
            bool any = false;
            foreach (NimbexDocumentVersion version in versions.versions ?? new NimbexDocumentVersion[0])
            {
                if (CloudTestTexts.IsCurrent(version) != current)
                    continue;
                found = version;
                any = true;
            }
            if (!any)
                screen.documentStatus = CloudTestTexts.Failed;
            return any;
        }

        public static IEnumerator ReadOldVersion(CloudDocumentTestPanel screen)
        {
            NimbexDocumentOperation listing = Store.FileFetchAllVersions(CloudTestTexts.Document);
            while (!listing.finished)
                yield return null;
            NimbexDocumentVersion version;
            string hash;
            if (!FindVersion(screen, listing, false, out version, out hash))
                yield break;
            IEnumerator read = Report(screen, Store.FileReadVersion(CloudTestTexts.Document, version.identifier), true);
            while (read.MoveNext())
                yield return read.Current;
        }

        public static IEnumerator PickOldVersion(CloudDocumentTestPanel screen) { return Pick(screen, false); }

        public static IEnumerator PickCurrentVersion(CloudDocumentTestPanel screen) { return Pick(screen, true); }

        static IEnumerator Pick(CloudDocumentTestPanel screen, bool current)
        {
            NimbexDocumentOperation listing = Store.FileFetchAllVersions(CloudTestTexts.Document);
            while (!listing.finished)
                yield return null;
            NimbexDocumentVersion version;
            string hash;
            if (!FindVersion(screen, listing, current, out version, out hash))
                yield break;
            IEnumerator pick = Report(screen, Store.FilePickVersion(CloudTestTexts.Document, version.identifier, hash), false);
            while (pick.MoveNext())
                yield return pick.Current;
        }

        public static IEnumerator CreateDirectory(CloudDocumentTestPanel screen)
        {
            return Report(screen, Store.DirectoryCreate(CloudTestTexts.Directory), false);
        }

        public static IEnumerator DirectoryExists(CloudDocumentTestPanel screen)
        {
            return Report(screen, Store.DirectoryExists(CloudTestTexts.Directory), false);
        }

        public static IEnumerator DeleteDirectory(CloudDocumentTestPanel screen)
        {
            return Report(screen, Store.DirectoryDelete(CloudTestTexts.Directory), false);
        }

        public static IEnumerator DirectoryDate(CloudDocumentTestPanel screen)
        {
            return Report(screen, Store.DirectoryModificationDate(CloudTestTexts.Directory), false);
        }

        public static IEnumerator ListFiles(CloudDocumentTestPanel screen)
        {
            return Report(screen, Store.DirectoryFiles(CloudTestTexts.Directory), false);
        }

        public static IEnumerator ListFolders(CloudDocumentTestPanel screen)
        {
            return Report(screen, Store.DirectoryFolders(CloudTestTexts.Directory), false);
        }

        public static IEnumerator CopyDirectory(CloudDocumentTestPanel screen)
        {
            return Report(screen, Store.DirectoryCopy(CloudTestTexts.Directory, CloudTestTexts.DirectoryCopy, true), true);
        }
    }
}
