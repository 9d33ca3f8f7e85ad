using System;
using NorvoEngine;
using Object = NorvoEngine.Object;

namespace SpriteToolkit
{
    // The toolkit's global settings asset: the current asset platform, the known platforms and the table
    // from resource identifiers to wrapper assets, through which platform variants are loaded on demand.
    // Loaded (or made) on first use and kept across scene loads.
    public class sp2dSystemSettings : ScriptableObject
    {
        public const string kResourceName = "sp2dSystemSettings";
        // Wrapper assets live under this folder of the resources.
        public const string kResourcePrefix = "sp2d/";

        public sp2dAssetPlatform[] assetPlatforms = new sp2dAssetPlatform[] {
            new sp2dAssetPlatform("1x", 1.0f), new sp2dAssetPlatform("2x", 2.0f), new sp2dAssetPlatform("3x", 3.0f),
            new sp2dAssetPlatform("4x", 4.0f)
        };
        public sp2dResourceTableEntry[] resourceTable = new sp2dResourceTableEntry[0];

        static string currentPlatform = "";
        static sp2dSystemSettings singleton;

        // Where resources come from; tests put a double here.
        public static Func<string, Type, Object> resourceLoader = Resources.Load;

        public static sp2dSystemSettings GetInstance()
        {
            if (!singleton)
            {
                LoadSingleton();
                if (!singleton)
                    singleton = ScriptableObject.CreateInstance<sp2dSystemSettings>();
                Object.DontDestroyOnLoad(singleton);
            }
            return singleton;
        }

        public static sp2dSystemSettings GetInstanceIfLoaded()
        {
            if (!singleton)
                LoadSingleton();
            return singleton;
        }

        static void LoadSingleton()
        {
            singleton = resourceLoader(kResourceName, typeof(sp2dSystemSettings)) as sp2dSystemSettings;
        }

        public static string GetCurrentPlatform() { return currentPlatform; }

        public static void SetCurrentPlatform(string name) { currentPlatform = name; }

        public static sp2dAssetPlatform GetAssetPlatform(string name)
        {
            sp2dSystemSettings settings = GetInstanceIfLoaded();
            if (settings == null || settings.assetPlatforms == null)
                return null;
            foreach (sp2dAssetPlatform platform in settings.assetPlatforms)
                if (platform != null && platform.name == name)
                    return platform;
            return null;
        }

        public static bool OverrideBuildMaterial() { return false; }

        public static T LoadAssetByName<T>(string name) where T : Object
        {
            return GetInstance().LoadResourceByName<T>(name);
        }

        public static T LoadAssetById<T>(string id) where T : Object { return GetInstance().LoadResourceById<T>(id); }

        public T LoadResourceByName<T>(string name) where T : Object
        {
            var wrapper = resourceLoader(kResourcePrefix + name, typeof(sp2dResourceAsset)) as sp2dResourceAsset;
            return wrapper != null ? wrapper.objectReference as T : null;
        }

        public T LoadResourceById<T>(string id) where T : Object
        {
            if (resourceTable == null)
                return null;
            foreach (sp2dResourceTableEntry entry in resourceTable)
                if (entry != null && entry.resourceId == id)
                    return LoadResourceByName<T>(entry.resourceName);
            return null;
        }

        // Forgets the loaded settings and the platform; for tests and a fresh start.
        public static void ResetForTests()
        {
            singleton = null;
            currentPlatform = "";
            resourceLoader = Resources.Load;
        }
    }
}
