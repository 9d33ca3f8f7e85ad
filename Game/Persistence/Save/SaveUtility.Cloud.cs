using System;
using System.Collections;
using System.IO;
using NorvoEngine;
using Persistence.Cloud;
using World;

namespace Persistence
{
    // The cloud document: each save's bytes go to it one write at a time, and the start-up sync keeps
    // whichever copy, local or cloud, shows more progress. Coroutines on the host, polling once a frame.
    public partial class SaveUtility
    {
        public const string StatusNoDocument = "No saved game in iCloud yet.";
        const string StatusCloudFailed = "iCloud failed: ";
        const string StatusContainerUnavailable = "iCloud is not available. Sign in to iCloud to keep your progress.";
        const string StatusVersionsChanged = "Your saved game changed on another device. Try again.";
        const string StatusUnknownVersion = "That saved game version is no longer in iCloud.";
        const string StatusCopyNeedsCloud = "Copying needs iCloud.";

        IEnumerator SaveRoutine()
        {
            GetSaveData();
            WriteFile();
            if (cloudWriteBusy)
            {
                // No frame comes after the quit for the running write to end in: the file goes now.
                if (quitting)
                {
                    WriteCloudAtQuit();
                    yield break;
                }
                ++cloudWritesWaiting;
                while (cloudWriteBusy)
                    yield return null;
                --cloudWritesWaiting;
            }
            byte[] bytes = SaveFileBytesForCloud();
            if (bytes == null)
                yield break;
            IEnumerator write = WriteToCloud(bytes);
            using (write as IDisposable)
                while (write.MoveNext())
                    yield return write.Current;
        }

        // The save file's bytes for the cloud; null (logged) when the file does not read.
        static byte[] SaveFileBytesForCloud()
        {
            try
            {
                return File.ReadAllBytes(saveFilePath);
            }
            catch (Exception exception)
            {
                Debug.LogError("SaveUtility: the save file could not be read for the cloud (" + exception.Message + ")");
                return null;
            }
        }

        // One cloud document write; cloudWriteBusy holds every other back until it has finished.
        IEnumerator WriteToCloud(byte[] bytes)
        {
            cloudWriteBusy = true;
            try
            {
                NimbexDocumentOperation write = NimbexDocument.WriteDocument(cloudDocumentName, bytes);
                while (!write.finished)
                    yield return null;
                if (write.error != null)
                    ReportCloudError(write.error.Value);
            }
            finally
            {
                cloudWriteBusy = false;
            }
        }

        // At the quit, while the running cloud write holds the document: the save file's bytes are handed
        // to the cloud behind it at once, so they reach the cloud before the process ends.
        void WriteCloudAtQuit()
        {
            byte[] bytes = SaveFileBytesForCloud();
            if (bytes == null)
                return;
            Debug.Log("SaveUtility: the quit sends the last save to the cloud behind the running write");
            if (!NimbexManager.IsPlatformSupported)
            {
                NimbexDocument.WriteDocument(cloudDocumentName, bytes);
                return;
            }
            // The running write's operation keeps the document registered; this call is left to the
            // native side, which runs it after the running one.
            int id = NimbexNative.PrepareCloudItem(cloudDocumentName, false);
            if (!NimbexNative.WriteCloudItemContents(bytes, bytes.Length, id))
                Debug.LogError("SaveUtility: the cloud refused the last save at the quit; it holds the one before");
        }

        public static float ComputeProgress(GameData data)
        {
            if (data == null || !data.HasKey(SaveNames.ProgressKey))
                return 0.0f;
            return SaveProgressScore.Of(FromRecordText<ProgressData>(data.GetString(SaveNames.ProgressKey)));
        }

        // The save data in bytes when it reads whole, its records included (a copy that lost one would
        // replace a good save with a game that has not got it); null with the reason otherwise.
        static GameData ReadWhole(byte[] bytes, out string error)
        {
            GameData data = SaveFormat.Read(bytes, out error);
            if (data != null)
                error = SaveFormat.FindDamagedRecord(data);
            return error == null ? data : null;
        }

        // -1 for no bytes or bytes that are not save data (or lost a record).
        public static float ProgressOfBytes(byte[] bytes)
        {
            if (bytes == null)
                return -1.0f;
            string error;
            GameData data = ReadWhole(bytes, out error);
            if (data == null)
            {
                Debug.LogError("SaveUtility: a cloud copy is damaged: " + error + "; it is left as it is");
                return -1.0f;
            }
            return ComputeProgress(data);
        }

        // Ends within cloudSyncTimeLimit and on any exception, each time with the local data as it was.
        public IEnumerator CloudSyncRoutine()
        {
            float deadline = Time.realtimeSinceStartup + cloudSyncTimeLimit;
            IEnumerator steps = CloudSyncAndCopy();
            // Leaving early ends the steps too, so a cloud write they started gives up its claim.
            using (steps as IDisposable)
            {
                while (true)
                {
                    try
                    {
                        if (!steps.MoveNext())
                            yield break;
                    }
                    catch (Exception exception)
                    {
                        Debug.LogError("SaveUtility: the cloud sync failed (" + exception.Message + "); the game goes on with the local save");
                        yield break;
                    }
                    if (Time.realtimeSinceStartup > deadline)
                    {
                        Debug.LogError("SaveUtility: the cloud sync took longer than " + cloudSyncTimeLimit +
                                       " s; the game goes on with the local save");
                        yield break;
                    }
                    yield return steps.Current;
                }
            }
        }

        // A run stopped between a save's file and its cloud write leaves the cloud a save behind: once the
        // sync has kept a save, it goes to the cloud whenever the cloud's bytes differ or there is no
        // document. A damaged cloud copy is left as it is, like any that a sync ends on an error with.
        IEnumerator CloudSyncAndCopy()
        {
            comparesWithCloud = false;
            cloudBytesAtStart = null;
            IEnumerator sync = CloudSyncSteps();
            using (sync as IDisposable)
                while (sync.MoveNext())
                    yield return sync.Current;
            if (!comparesWithCloud)
                yield break;
            IEnumerator copy = WriteCloudUnlessAlike(cloudBytesAtStart);
            using (copy as IDisposable)
                while (copy.MoveNext())
                    yield return copy.Current;
        }

        // A save whose cloud write runs meanwhile sends the newer bytes itself.
        IEnumerator WriteCloudUnlessAlike(byte[] cloudBytes)
        {
            if (cloudWriteBusy)
                yield break;
            byte[] kept = SaveFileBytesForCloud();
            if (kept == null || (cloudBytes != null && SameBytes(kept, cloudBytes)))
                yield break;
            Debug.Log("SaveUtility: the cloud copy differs from the kept save; writing the kept save to the cloud");
            IEnumerator write = WriteToCloud(kept);
            using (write as IDisposable)
                while (write.MoveNext())
                    yield return write.Current;
        }

        IEnumerator CloudSyncSteps()
        {
            GetSaveData();
            Debug.Log("SaveUtility: looking for conflicting cloud versions");
            NimbexDocumentOperation conflict = NimbexDocument.HasVersionConflict(cloudDocumentName);
            while (!conflict.finished)
                yield return null;
            if (conflict.error != null && conflict.error.Value != NimbexDocumentError.VersionsNeedCloud)
            {
                Debug.Log("SaveUtility: the conflict query failed");
                ReportCloudError(conflict.error.Value);
                comparesWithCloud = conflict.error.Value == NimbexDocumentError.NotFound;
                yield break;
            }
            if (conflict.result is bool && (bool)conflict.result)
            {
                Debug.Log("SaveUtility: listing the cloud versions");
                NimbexDocumentOperation list = NimbexDocument.ListVersions(cloudDocumentName);
                while (!list.finished)
                    yield return null;
                if (list.error != null && list.error.Value != NimbexDocumentError.ContainerUnavailable)
                {
                    ReportCloudError(list.error.Value);
                    yield break;
                }
                if (list.result is NimbexDocumentVersions)
                {
                    var versions = (NimbexDocumentVersions)list.result;
                    var choice = new SaveVersionChoice();
                    Debug.Log("SaveUtility: scoring " + (versions.versions != null ? versions.versions.Length : 0) + " versions");
                    foreach (NimbexDocumentVersion version in versions.versions ?? new NimbexDocumentVersion[0])
                    {
                        NimbexDocumentOperation read = NimbexDocument.ReadVersion(cloudDocumentName, version.identifier);
                        while (!read.finished)
                            yield return null;
                        if (read.error != null)
                        {
                            Debug.Log("SaveUtility: a version could not be read (" + read.error.Value + ")");
                            if (read.error.Value != NimbexDocumentError.ContainerUnavailable)
                            {
                                ReportCloudError(read.error.Value);
                                yield break;
                            }
                        }
                        float score = read.error == null ? ProgressOfBytes(read.result as byte[]) : -1.0f;
                        Debug.Log("SaveUtility: version score " + score + ", best " + choice.best);
                        choice.Consider(score, version.identifier);
                    }
                    if (choice.chosen != null)
                    {
                        Debug.Log("SaveUtility: keeping the version scoring " + choice.best);
                        NimbexDocumentOperation resolve =
                            NimbexDocument.ResolveToVersion(cloudDocumentName, choice.chosen, versions.versionsHash);
                        while (!resolve.finished)
                            yield return null;
                        if (resolve.error != null)
                        {
                            ReportCloudError(resolve.error.Value);
                            yield break;
                        }
                    }
                }
            }

            Debug.Log("SaveUtility: reading the cloud document");
            NimbexDocumentOperation document = NimbexDocument.ReadDocument(cloudDocumentName);
            while (!document.finished)
                yield return null;
            if (document.error != null)
            {
                ReportCloudError(document.error.Value);
                comparesWithCloud = document.error.Value == NimbexDocumentError.NotFound;
                yield break;
            }
            byte[] bytes = document.result as byte[];
            if (bytes == null)
            {
                statusMessage = StatusNoDocument;
                comparesWithCloud = true;
                yield break;
            }
            string error;
            GameData cloud = ReadWhole(bytes, out error);
            if (cloud == null)
            {
                Debug.LogError("SaveUtility: the cloud document is damaged: " + error +
                               "; it is left as it is and the game goes on with the local save");
                yield break;
            }
            Debug.Log("SaveUtility: read the cloud copy");
            if (localDamaged || ComputeProgress(saveData) < ComputeProgress(cloud))
            {
                Debug.Log(localDamaged ? "SaveUtility: the save file was damaged; taking the cloud copy"
                                       : "SaveUtility: the cloud copy has more progress; taking it");
                saveData = cloud;
                loaded = true;
                localDamaged = false;
            }
            else
            {
                Debug.Log("SaveUtility: the local save has as much progress; keeping it");
            }
            WriteFile();
            statusMessage = null;
            comparesWithCloud = true;
            cloudBytesAtStart = bytes;
        }

        public void ReportCloudError(NimbexDocumentError code)
        {
            Debug.Log("SaveUtility: cloud error " + code);
            switch (code)
            {
            case NimbexDocumentError.Unspecified:
            case NimbexDocumentError.InvalidArgument:
            case NimbexDocumentError.AccessFailure:
                statusMessage = StatusCloudFailed + code;
                break;
            case NimbexDocumentError.NotFound: statusMessage = StatusNoDocument; break;
            case NimbexDocumentError.ContainerUnavailable: statusMessage = StatusContainerUnavailable; break;
            case NimbexDocumentError.VersionsChanged: statusMessage = StatusVersionsChanged; break;
            case NimbexDocumentError.UnknownVersion: statusMessage = StatusUnknownVersion; break;
            case NimbexDocumentError.CopyNeedsCloud: statusMessage = StatusCopyNeedsCloud; break;
            }
            Debug.Log("SaveUtility: cloud status " + statusMessage);
        }
    }
}
