using System;
using System.Runtime.InteropServices;
using System.Text;

namespace Persistence.Cloud
{
    // The native side's C functions, linked into the program. Texts cross as UTF-8; bool results and
    // arguments as one byte. Returned buffers are released with FreeMemory.
    static class NimbexNative
    {
        const string Program = "__Internal";

        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool CloudDataSetInt(string key, int value);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool CloudDataSetFloat(string key, float value);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool CloudDataSetString(string key, string value);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool CloudDataGetInt(string key, ref int value);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool CloudDataGetFloat(string key, ref float value);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool CloudDataGetString(string key, out IntPtr value);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool CloudDataHasKey(string key);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool CloudDataDeleteKey(string key);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool CloudDataDeleteAll();
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool CloudDataSave();
        [DllImport(Program)] public static extern void CloudDataSetShouldMessage([MarshalAs(UnmanagedType.I1)] bool message);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool GetUbiquitousStoreAvailability();

        [DllImport(Program)] public static extern int PrepareCloudItem(string path, [MarshalAs(UnmanagedType.I1)] bool isFolder);
        [DllImport(Program)] public static extern void DismissCloudItem(int id);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool GetCloudItemExistence(int id, IntPtr exists);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool DeleteCloudItem(int id, IntPtr deleted);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool WriteCloudItemContents(byte[] bytes, int length, int id);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool OpenCloudItem(int id);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool CreateCloudItem(int id);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool GetCloudItemModificationDate(int id, IntPtr seconds);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool CopyCloudItem(int id, string destination, [MarshalAs(UnmanagedType.I1)] bool overwrite);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool MoveCloudItem(int id, string destination, [MarshalAs(UnmanagedType.I1)] bool overwrite);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool CloudItemHasConflictVersions(int id, IntPtr conflicts);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool CloudItemFetchAllVersions(int id, IntPtr record);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool OpenCloudItemWithVersionIdentifier(int id, byte[] identifier, int length);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool PickCloudItemWithVersionIdentifier(int id, byte[] identifier, int length, string versionsHash);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool CopyCloudToLocalItem(int id, [MarshalAs(UnmanagedType.I1)] bool overwrite);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool CopyLocalToCloudItem(int id, [MarshalAs(UnmanagedType.I1)] bool overwrite);
        [DllImport(Program)] public static extern int ReadCloudItemContents(int id, out IntPtr buffer);

        [DllImport(Program)] public static extern void SetPersistentDataPath(string path);
        [DllImport(Program)] public static extern void SetLocalFallbackPath(string path);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool GetLocalDirectoryPath(out IntPtr path);
        [DllImport(Program)] public static extern void UseCloudRootPath([MarshalAs(UnmanagedType.I1)] bool useRoot);
        [DllImport(Program)] public static extern void IgnoreHiddenFiles([MarshalAs(UnmanagedType.I1)] bool ignore);
        [DllImport(Program)] public static extern void SetCloudDocumentLocalToCloudPolicy([MarshalAs(UnmanagedType.I1)] bool copy);
        [DllImport(Program)] public static extern void CloudMetadataStartPolling();
        [DllImport(Program)] public static extern void CloudMetadataSetShouldMessage([MarshalAs(UnmanagedType.I1)] bool message);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] public static extern bool GetUbiquitousContainerAvailability();
        [DllImport(Program)] public static extern void ResetUbiquityStatus();
        [DllImport(Program)] public static extern void FreeMemory(IntPtr memory);

        // The zero-terminated UTF-8 text at pointer, which is then released; null for a null pointer.
        public static string TakeText(IntPtr pointer)
        {
            if (pointer == IntPtr.Zero)
                return null;
            int length = 0;
            while (Marshal.ReadByte(pointer, length) != 0)
                ++length;
            byte[] bytes = new byte[length];
            Marshal.Copy(pointer, bytes, 0, length);
            FreeMemory(pointer);
            return Encoding.UTF8.GetString(bytes);
        }

        // The local directory's text without trailing "/", followed by the path suffix.
        public static string LocalDirectory()
        {
            IntPtr text;
            string path = GetLocalDirectoryPath(out text) ? TakeText(text) : null;
            return (path ?? "").TrimEnd('/') + NimbexConstants.PathSuffix;
        }
    }
}
