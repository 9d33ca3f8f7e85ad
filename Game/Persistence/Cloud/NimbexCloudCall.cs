using System;
using System.Collections;
using System.Runtime.InteropServices;

namespace Persistence.Cloud
{
    // One asynchronous document operation and the coroutine that carries it out: the argument check,
    // then the local equivalent where the platform lacks the plug-in, else the native call at the
    // document's turn and the wait for its status. The native side may write the operation's storage
    // until it reports the status, so the storage is unmanaged memory of the operation's own, read and
    // freed after the status arrived (never a managed field, which is pinned only during the call).
    sealed class NimbexCloudCall
    {
        public string path;
        public bool isFolder;
        public bool emptyPathAllowed; // the listings: "" names the root folder
        public bool hasProgress;
        // (id, storage) → whether the native side started the operation.
        public Func<int, IntPtr, bool> native;
        // After the status: sets the operation's result from the storage.
        public Action<NimbexDocumentOperation, int, IntPtr> finish;
        // Where the platform lacks the plug-in: the local equivalent, or else this error.
        public Action<NimbexDocumentOperation> local;
        public NimbexDocumentError unavailable;

        const int StorageBytes = 8 * NimbexVersionsRecord.Words;

        public NimbexDocumentOperation Start()
        {
            NimbexManager.CheckInstance();
            NimbexDocumentOperation operation = new NimbexDocumentOperation();
            NimbexManager.Instance.StartCoroutine(Run(operation));
            return operation;
        }

        IEnumerator Run(NimbexDocumentOperation operation)
        {
            if (path == null || (path.Length == 0 && !emptyPathAllowed))
            {
                operation.error = NimbexDocumentError.InvalidArgument;
                operation.finished = true;
                yield break;
            }
            if (!NimbexManager.IsPlatformSupported)
            {
                if (local != null)
                    local(operation);
                else
                    operation.error = unavailable;
                operation.finished = true;
                yield break;
            }
            int id = NimbexDocument.PrepareItem(path, isFolder);
            int ticket = NimbexManager.AcquireTicket(id);
            while (!NimbexManager.IsTicketTurn(id, ticket))
                yield return null;

            IntPtr storage = Marshal.AllocHGlobal(StorageBytes);
            Marshal.Copy(new byte[StorageBytes], 0, storage, StorageBytes);
            if (!native(id, storage))
            {
                Marshal.FreeHGlobal(storage);
                operation.error = NimbexDocumentError.Unspecified;
                operation.finished = true;
                NimbexDocument.ReleaseItem(id);
                yield break;
            }
            NimbexManager.DocumentStatus? status;
            while (!NimbexManager.TryGetDocumentStatus(id, out status))
            {
                float progress;
                if (hasProgress && NimbexManager.TryGetDocumentProgress(id, out progress))
                    operation.progress = progress;
                yield return null;
            }
            operation.success = status.Value.success;
            operation.error = (NimbexDocumentError?)status.Value.error;
            if (finish != null)
                finish(operation, id, storage);
            Marshal.FreeHGlobal(storage);
            operation.finished = true;
            NimbexDocument.ReleaseItem(id);
        }

        // Finishers.
        public static void ByteAnswer(NimbexDocumentOperation operation, int id, IntPtr storage)
        {
            operation.result = Marshal.ReadByte(storage) != 0;
        }

        public static void SuccessAnswer(NimbexDocumentOperation operation, int id, IntPtr storage)
        {
            operation.result = operation.success;
        }

        public static void DateAnswer(NimbexDocumentOperation operation, int id, IntPtr storage)
        {
            if (operation.success)
                operation.result = NimbexVersionsRecord.LocalTime(Marshal.ReadInt64(storage));
        }

        public static void VersionsAnswer(NimbexDocumentOperation operation, int id, IntPtr storage)
        {
            if (!operation.success)
                return;
            NimbexDocumentVersions? versions = NimbexVersionsRecord.Read(storage);
            if (versions.HasValue)
                operation.result = versions.Value;
            else
            {
                operation.success = false;
                operation.error = NimbexDocumentError.AccessFailure;
            }
        }

        // The contents of the open; for -1, error 4 for the file reads and the status's error for the listings.
        public static Action<NimbexDocumentOperation, int, IntPtr> ContentsAnswer(bool? listFolders)
        {
            return (operation, id, storage) =>
            {
                if (!operation.success)
                    return;
                IntPtr buffer;
                int count = NimbexNative.ReadCloudItemContents(id, out buffer);
                operation.success = false;
                if (count < 0)
                {
                    if (listFolders == null)
                        operation.error = NimbexDocumentError.AccessFailure;
                    return;
                }
                byte[] bytes = new byte[count];
                if (count > 0)
                    Marshal.Copy(buffer, bytes, 0, count);
                NimbexNative.FreeMemory(buffer);
                if (listFolders == null)
                {
                    operation.result = bytes;
                    operation.success = true;
                    return;
                }
                string[] names = NimbexManager.ParseListing(bytes, listFolders.Value);
                if (names == null)
                {
                    operation.error = NimbexDocumentError.AccessFailure;
                    return;
                }
                operation.result = names;
                operation.success = true;
            };
        }
    }
}
