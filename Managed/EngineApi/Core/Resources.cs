// Assets loaded by path from the build's resources container. Paths compare in lower case; a folder
// path also takes everything below it.
using System;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class Resources
    {
        public static T[] ConvertObjects<T>(Object[] rawObjects) where T : Object
        {
            if (rawObjects == null)
                return null;
            T[] typed = new T[rawObjects.Length];
            for (int i = 0; i < typed.Length; i++)
                typed[i] = (T)rawObjects[i];
            return typed;
        }

        // Every loaded object of the type, assets and hidden objects included.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object[] FindObjectsOfTypeAll(Type type);
        public static T[] FindObjectsOfTypeAll<T>() where T : Object { return ConvertObjects<T>(FindObjectsOfTypeAll(typeof(T))); }

        // The first object at the path of the type, or the first such component of a game object there.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object Load(string path, Type systemTypeInstance);
        public static Object Load(string path) { return Load(path, typeof(Object)); }
        public static T Load<T>(string path) where T : Object { return (T)Load(path, typeof(T)); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern ResourceRequest LoadAsync(string path, Type type);
        public static ResourceRequest LoadAsync(string path) { return LoadAsync(path, typeof(Object)); }
        public static ResourceRequest LoadAsync<T>(string path) where T : Object { return LoadAsync(path, typeof(T)); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object[] LoadAll(string path, Type systemTypeInstance);
        public static Object[] LoadAll(string path) { return LoadAll(path, typeof(Object)); }
        public static T[] LoadAll<T>(string path) where T : Object { return ConvertObjects<T>(LoadAll(path, typeof(T))); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object GetBuiltinResource(Type type, string path);
        public static T GetBuiltinResource<T>(string path) where T : Object { return (T)GetBuiltinResource(typeof(T), path); }

        // Always null in the player.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object LoadAssetAtPath(string assetPath, Type type);
        public static T LoadAssetAtPath<T>(string assetPath) where T : Object { return (T)LoadAssetAtPath(assetPath, typeof(T)); }

        // Frees the asset's data; it is read again from its file when next used.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void UnloadAsset(Object assetToUnload);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern AsyncOperation UnloadUnusedAssets();
    }
}
