using System;
using System.IO;
using NorvoEngine;

namespace Persistence.Cloud
{
    // Files and folders in the application's cloud documents container, or in the local folder
    // (NimbexManager.localPath) where the platform lacks the plug-in. Every file or folder operation
    // returns a NimbexDocumentOperation at once and runs as a coroutine on the manager's behaviour, one
    // step per frame; operations on one document run one after another in start order. Paths are
    // relative and must not hold ":" (the change messages separate with it). Document listener
    // components receive NimbexConstants.DocumentChangeMessage with an array of changes. Main thread.
    public class NimbexDocument : MonoBehaviour
    {
        internal static NimbexDocumentChangeHandler changeHandler;

        static NimbexCloudCall Call(string path, bool isFolder, Func<int, IntPtr, bool> native,
                                    Action<NimbexDocumentOperation, int, IntPtr> finish)
        {
            NimbexCloudCall call = new NimbexCloudCall();
            call.path = path;
            call.isFolder = isFolder;
            call.native = native;
            call.finish = finish;
            return call;
        }

        static NimbexCloudCall WithProgress(NimbexCloudCall call)
        {
            call.hasProgress = true;
            return call;
        }

        static NimbexDocumentOperation Start(NimbexCloudCall call, Action<NimbexDocumentOperation> local)
        {
            call.local = local;
            return call.Start();
        }

        static NimbexDocumentOperation StartCloudOnly(NimbexCloudCall call, NimbexDocumentError unavailable)
        {
            call.unavailable = unavailable;
            return call.Start();
        }

        public static NimbexDocumentOperation DocumentExists(string path)
        {
            return Start(Call(path, false, NimbexNative.GetCloudItemExistence, NimbexCloudCall.ByteAnswer),
                         NimbexLocalFiles.Run(path, NimbexLocalErrors.Exists, (op, full) => File.Exists(full)));
        }

        public static NimbexDocumentOperation DeleteDocument(string path)
        {
            return Start(Call(path, false, NimbexNative.DeleteCloudItem, NimbexCloudCall.ByteAnswer),
                         NimbexLocalFiles.Run(path, NimbexLocalErrors.DeleteFile, (op, full) =>
                         {
                             if (!File.Exists(full))
                                 return NimbexLocalFiles.Fail(op, NimbexDocumentError.NotFound);
                             File.Delete(full);
                             return true;
                         }));
        }

        public static NimbexDocumentOperation WriteDocument(string path, byte[] contents)
        {
            return Start(Call(path, false, (id, storage) => NimbexNative.WriteCloudItemContents(contents, contents.Length, id),
                              NimbexCloudCall.SuccessAnswer),
                         NimbexLocalFiles.Run(path, NimbexLocalErrors.WriteFile, (op, full) =>
                         {
                             File.WriteAllBytes(full, contents);
                             return true;
                         }));
        }

        public static NimbexDocumentOperation ReadDocument(string path)
        {
            return Start(WithProgress(Call(path, false, (id, storage) => NimbexNative.OpenCloudItem(id),
                                           NimbexCloudCall.ContentsAnswer(null))),
                         NimbexLocalFiles.Run(path, NimbexLocalErrors.ReadFile, (op, full) => File.ReadAllBytes(full)));
        }

        public static NimbexDocumentOperation DocumentModificationDate(string path)
        {
            return Start(Call(path, false, NimbexNative.GetCloudItemModificationDate, NimbexCloudCall.DateAnswer),
                         NimbexLocalFiles.Run(path, NimbexLocalErrors.Date, (op, full) =>
                         {
                             if (!File.Exists(full))
                                 return NimbexLocalFiles.Fail(op, NimbexDocumentError.NotFound);
                             return File.GetLastWriteTime(full);
                         }));
        }

        public static NimbexDocumentOperation CopyDocument(string path, string destinationPath, bool overwrite)
        {
            return Start(WithProgress(Call(path, false,
                                           (id, storage) => NimbexNative.CopyCloudItem(id, destinationPath, overwrite),
                                           NimbexCloudCall.SuccessAnswer)),
                         NimbexLocalFiles.Run(path, destinationPath, NimbexLocalErrors.CopyFile, (op, full, target) =>
                         {
                             if (File.Exists(target) && !overwrite)
                                 return NimbexLocalFiles.Fail(op, NimbexDocumentError.AlreadyExists);
                             File.Copy(full, target, overwrite);
                             return true;
                         }));
        }

        public static NimbexDocumentOperation MoveDocument(string path, string destinationPath, bool overwrite)
        {
            return Start(WithProgress(Call(path, false,
                                           (id, storage) => NimbexNative.MoveCloudItem(id, destinationPath, overwrite),
                                           NimbexCloudCall.SuccessAnswer)),
                         NimbexLocalFiles.Run(path, destinationPath, NimbexLocalErrors.MoveFile, (op, full, target) =>
                         {
                             if (File.Exists(target))
                             {
                                 if (!overwrite)
                                     return NimbexLocalFiles.Fail(op, NimbexDocumentError.AlreadyExists);
                                 File.Delete(target);
                             }
                             File.Move(full, target);
                             return true;
                         }));
        }

        public static NimbexDocumentOperation HasVersionConflict(string path)
        {
            return StartCloudOnly(Call(path, false, NimbexNative.CloudItemHasConflictVersions, NimbexCloudCall.ByteAnswer),
                                  NimbexDocumentError.VersionsNeedCloud);
        }

        public static NimbexDocumentOperation ListVersions(string path)
        {
            return StartCloudOnly(Call(path, false, NimbexNative.CloudItemFetchAllVersions, NimbexCloudCall.VersionsAnswer),
                                  NimbexDocumentError.VersionsNeedCloud);
        }

        public static NimbexDocumentOperation ReadVersion(string path, byte[] identifier)
        {
            return StartCloudOnly(
                WithProgress(Call(path, false,
                                  (id, storage) => NimbexNative.OpenCloudItemWithVersionIdentifier(id, identifier, identifier.Length),
                                  NimbexCloudCall.ContentsAnswer(null))),
                NimbexDocumentError.VersionsNeedCloud);
        }

        public static NimbexDocumentOperation ResolveToVersion(string path, byte[] identifier, string versionsHash)
        {
            return StartCloudOnly(
                Call(path, false,
                     (id, storage) => NimbexNative.PickCloudItemWithVersionIdentifier(id, identifier, identifier.Length, versionsHash),
                     NimbexCloudCall.SuccessAnswer),
                NimbexDocumentError.VersionsNeedCloud);
        }

        public static NimbexDocumentOperation CreateFolder(string path)
        {
            return Start(Call(path, true, (id, storage) => NimbexNative.CreateCloudItem(id), NimbexCloudCall.SuccessAnswer),
                         NimbexLocalFiles.Run(path, NimbexLocalErrors.CreateFolder, (op, full) =>
                         {
                             Directory.CreateDirectory(full);
                             return true;
                         }));
        }

        public static NimbexDocumentOperation FolderExists(string path)
        {
            return Start(Call(path, true, NimbexNative.GetCloudItemExistence, NimbexCloudCall.ByteAnswer),
                         NimbexLocalFiles.Run(path, NimbexLocalErrors.Exists, (op, full) => Directory.Exists(full)));
        }

        public static NimbexDocumentOperation DeleteFolder(string path)
        {
            return Start(Call(path, true, NimbexNative.DeleteCloudItem, NimbexCloudCall.ByteAnswer),
                         NimbexLocalFiles.Run(path, NimbexLocalErrors.Folder, (op, full) =>
                         {
                             if (!Directory.Exists(full))
                                 return NimbexLocalFiles.Fail(op, NimbexDocumentError.NotFound);
                             Directory.Delete(full, true);
                             return true;
                         }));
        }

        public static NimbexDocumentOperation ListFolderFiles(string path)
        {
            return List(path, false);
        }

        public static NimbexDocumentOperation ListSubfolders(string path)
        {
            return List(path, true);
        }

        static NimbexDocumentOperation List(string path, bool folders)
        {
            NimbexCloudCall call = Call(path, true, (id, storage) => NimbexNative.OpenCloudItem(id),
                                        NimbexCloudCall.ContentsAnswer(folders));
            call.emptyPathAllowed = true;
            return Start(call, NimbexLocalFiles.Run(path, NimbexLocalErrors.Folder, (op, full) =>
                NimbexLocalFiles.Strip(folders ? Directory.GetDirectories(full) : Directory.GetFiles(full), path)));
        }

        public static NimbexDocumentOperation FolderModificationDate(string path)
        {
            return Start(Call(path, true, NimbexNative.GetCloudItemModificationDate, NimbexCloudCall.DateAnswer),
                         NimbexLocalFiles.Run(path, NimbexLocalErrors.Date, (op, full) =>
                         {
                             if (!Directory.Exists(full))
                                 return NimbexLocalFiles.Fail(op, NimbexDocumentError.NotFound);
                             return Directory.GetLastWriteTime(full);
                         }));
        }

        public static NimbexDocumentOperation CopyFolder(string path, string destinationPath, bool overwrite)
        {
            return Start(WithProgress(Call(path, true,
                                           (id, storage) => NimbexNative.CopyCloudItem(id, destinationPath, overwrite),
                                           NimbexCloudCall.SuccessAnswer)),
                         NimbexLocalFiles.Run(path, destinationPath, NimbexLocalErrors.CopyFolder, (op, full, target) =>
                         {
                             if (!Directory.Exists(full))
                                 return NimbexLocalFiles.Fail(op, NimbexDocumentError.NotFound);
                             if (!ClearFolder(op, target, overwrite))
                                 return null;
                             NimbexManager.CopyDirectory(full, target);
                             return true;
                         }));
        }

        public static NimbexDocumentOperation MoveFolder(string path, string destinationPath, bool overwrite)
        {
            return Start(WithProgress(Call(path, true,
                                           (id, storage) => NimbexNative.MoveCloudItem(id, destinationPath, overwrite),
                                           NimbexCloudCall.SuccessAnswer)),
                         NimbexLocalFiles.Run(path, destinationPath, NimbexLocalErrors.Folder, (op, full, target) =>
                         {
                             if (!ClearFolder(op, target, overwrite))
                                 return null;
                             Directory.Move(full, target);
                             return true;
                         }));
        }

        // An existing destination folder goes first with a non-recursive delete (one with contents fails
        // with an input/output error), or, without overwrite, is error 3.
        static bool ClearFolder(NimbexDocumentOperation operation, string target, bool overwrite)
        {
            if (!Directory.Exists(target))
                return true;
            if (!overwrite)
            {
                NimbexLocalFiles.Fail(operation, NimbexDocumentError.AlreadyExists);
                return false;
            }
            Directory.Delete(target, false);
            return true;
        }

        public static NimbexDocumentOperation DownloadCloudCopy(string path, bool overwrite)
        {
            return StartCloudOnly(WithProgress(Call(path, false, (id, storage) => NimbexNative.CopyCloudToLocalItem(id, overwrite),
                                                    NimbexCloudCall.SuccessAnswer)),
                                  NimbexDocumentError.CopyNeedsCloud);
        }

        public static NimbexDocumentOperation UploadLocalCopy(string path, bool overwrite)
        {
            return StartCloudOnly(WithProgress(Call(path, false, (id, storage) => NimbexNative.CopyLocalToCloudItem(id, overwrite),
                                                    NimbexCloudCall.SuccessAnswer)),
                                  NimbexDocumentError.CopyNeedsCloud);
        }

        public static int PrepareItem(string path, bool isFolder)
        {
            int id = NimbexNative.PrepareCloudItem(path, isFolder);
            NimbexManager.RegisterDocument(id);
            return id;
        }

        public static void ReleaseItem(int id)
        {
            NimbexManager.UnregisterDocument(id);
            NimbexManager.ReleaseTicket(id);
            NimbexNative.DismissCloudItem(id);
        }

        public static string GetLocalDirectoryPath()
        {
            NimbexManager.CheckInstance();
            return NimbexManager.IsPlatformSupported ? NimbexNative.LocalDirectory() : NimbexManager.localPath;
        }

        public static bool SetLocalFallbackPath(string path)
        {
            if (string.IsNullOrEmpty(path) || !Directory.Exists(path))
                return false;
            string fallback = path.TrimEnd('/') + NimbexConstants.PathSuffix;
            // The manager's first construction sets localPath, so it must come before the store.
            NimbexManager.CheckInstance();
            if (NimbexManager.IsPlatformSupported)
                NimbexNative.SetLocalFallbackPath(fallback);
            NimbexManager.localPath = fallback;
            return true;
        }

        public static void SetDocumentLocalToCloudPolicy(bool copy)
        {
            if (!NimbexManager.IsPlatformSupported)
                return;
            NimbexManager.CheckInstance();
            NimbexNative.SetCloudDocumentLocalToCloudPolicy(copy);
        }

        public static void UseCloudRootPath(bool useRoot)
        {
            NimbexManager.CheckInstance();
            if (NimbexManager.IsPlatformSupported)
                NimbexNative.UseCloudRootPath(useRoot);
        }

        public static void IgnoreHiddenFiles(bool ignore)
        {
            NimbexManager.CheckInstance();
            if (NimbexManager.IsPlatformSupported)
                NimbexNative.IgnoreHiddenFiles(ignore);
        }

        public static bool IsContainerAvailable
        {
            get
            {
                if (!NimbexManager.IsPlatformSupported)
                    return false;
                NimbexManager.CheckInstance();
                return NimbexNative.GetUbiquitousContainerAvailability();
            }
        }

        // As NimbexData.ChangeHandler, for document changes.
        public static NimbexDocumentChangeHandler ChangeHandler
        {
            get
            {
                NimbexManager.CheckInstance();
                return changeHandler;
            }
            set
            {
                NimbexManager.CheckInstance();
                bool noListener = NimbexManager.DocumentListenerCount == 0;
                if (value != null && changeHandler == null && noListener)
                    NimbexNative.CloudMetadataSetShouldMessage(true);
                else if (value == null && noListener)
                    NimbexNative.CloudMetadataSetShouldMessage(false);
                changeHandler = value;
            }
        }

        public static bool AddChangeListener(Component component)
        {
            if (!NimbexManager.IsPlatformSupported || component == null)
                return false;
            NimbexManager.CheckInstance();
            NimbexManager.AddDocumentListener(component);
            return true;
        }

        public static bool RemoveChangeListener(Component component)
        {
            if (!NimbexManager.IsPlatformSupported || component == null)
                return false;
            NimbexManager.CheckInstance();
            NimbexManager.RemoveDocumentListener(component);
            return true;
        }
    }
}
