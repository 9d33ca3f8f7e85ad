using System.Runtime.CompilerServices;

namespace NorvoTests
{
    // The local cloud behind the cloud plug-in's native functions, driven as another device would.
    static class LocalCloud
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void Install(string container);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void Drain();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void SetSilent(bool silent);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void SetRefusing(bool refusing);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void WriteConflict(string path, string contents, long modificationTime);
        // type 0 deletes, 1 integer, 2 float, 3 string.
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void SetKey(string key, int type, string text);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void ChangeFile(string path, string contents, bool remove);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void SetModificationTime(string path, long seconds);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int ResetCount();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string[] CallLog();
    }
}
