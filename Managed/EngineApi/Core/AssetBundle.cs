// A loaded asset bundle: its assets by name (compared in lower case) and type.
using System;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class AssetBundle : Object
    {
        // Null for null bytes; otherwise the request reads the bundle in the background.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern AssetBundleCreateRequest CreateFromMemory(byte[] binary);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern AssetBundle CreateFromMemoryImmediate(byte[] binary);
        // Only uncompressed bundle files.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern AssetBundle CreateFromFile(string path);

        public extern Object mainAsset { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool Contains(string name);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Object Load(string name, Type type);
        public Object Load(string name) { return Load(name, typeof(Object)); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern AssetBundleRequest LoadAsync(string name, Type type);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Object[] LoadAll(Type type);
        public Object[] LoadAll() { return LoadAll(typeof(Object)); }

        // With the flag set, the objects loaded from the bundle are destroyed too.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Unload(bool unloadAllLoadedObjects);
    }
}
