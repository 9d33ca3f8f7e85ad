using System;
using System.Runtime.InteropServices;
using NorvoEngine;

namespace Persistence.Cloud
{
    // Reads what CloudItemFetchAllVersions filled: six words (the versions hash text, an array of
    // identifier pointers, an array of 32-bit identifier lengths, an array of unsigned 64-bit
    // modification times, an array of conflict bytes, the count) and releases every native block.
    static class NimbexVersionsRecord
    {
        public const int Words = 6;
        // Beyond these a record is taken as damaged.
        const long MaxVersions = 1 << 16;
        const int MaxIdentifierLength = 1 << 20;

        static readonly DateTime Epoch = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc);

        // Whole seconds after 1970-01-01 00:00:00 UTC, in local time.
        public static DateTime LocalTime(long seconds)
        {
            return Epoch.AddSeconds(seconds).ToLocalTime();
        }

        // The versions, or null (reported) for a record whose count or lengths are out of bounds.
        public static NimbexDocumentVersions? Read(IntPtr record)
        {
            int word = IntPtr.Size;
            IntPtr hash = Marshal.ReadIntPtr(record, 0);
            IntPtr identifiers = Marshal.ReadIntPtr(record, word);
            IntPtr lengths = Marshal.ReadIntPtr(record, 2 * word);
            IntPtr times = Marshal.ReadIntPtr(record, 3 * word);
            IntPtr conflicts = Marshal.ReadIntPtr(record, 4 * word);
            long count = Marshal.ReadIntPtr(record, 5 * word).ToInt64();
            bool countValid = count >= 0 && count <= MaxVersions;
            try
            {
                if (!countValid)
                    return Malformed("its count " + count);
                NimbexDocumentVersions result;
                result.versions = new NimbexDocumentVersion[count];
                for (int i = 0; i < count; ++i)
                {
                    int length = Marshal.ReadInt32(lengths, 4 * i);
                    if (length < 0 || length > MaxIdentifierLength)
                        return Malformed("the length " + length + " of identifier " + i);
                    ulong seconds = (ulong)Marshal.ReadInt64(times, 8 * i);
                    if (seconds > (ulong)(DateTime.MaxValue - Epoch).TotalSeconds - 86400)
                        return Malformed("the time of version " + i);
                    NimbexDocumentVersion version;
                    version.identifier = new byte[length];
                    Marshal.Copy(Marshal.ReadIntPtr(identifiers, word * i), version.identifier, 0, length);
                    version.modificationDate = LocalTime((long)seconds);
                    version.isConflict = Marshal.ReadByte(conflicts, i) != 0;
                    result.versions[i] = version;
                }
                result.versionsHash = hash == IntPtr.Zero ? "" : Marshal.PtrToStringAnsi(hash);
                return result;
            }
            finally
            {
                if (countValid && identifiers != IntPtr.Zero)
                    for (int i = 0; i < count; ++i)
                        NimbexNative.FreeMemory(Marshal.ReadIntPtr(identifiers, word * i));
                NimbexNative.FreeMemory(hash);
                NimbexNative.FreeMemory(identifiers);
                NimbexNative.FreeMemory(lengths);
                NimbexNative.FreeMemory(times);
                NimbexNative.FreeMemory(conflicts);
            }
        }

        static NimbexDocumentVersions? Malformed(string what)
        {
            Debug.LogError("NimbexDocument.ListVersions: " + what + " is out of bounds; the versions record was ignored");
            return null;
        }
    }
}
