using System;
using NorvoEngine;

namespace Persistence.Cloud
{
    // Typed values by key in the cloud key-value store where the platform has the plug-in, in player
    // preferences where it has not; the back-end is chosen anew at each call and the two are never
    // mirrored. Changes from other devices reach ChangeHandler and the listener components, whose
    // method NimbexConstants.DataChangeMessage receives one NimbexDataExternalChange. Main thread.
    public class NimbexData : MonoBehaviour
    {
        internal static NimbexDataChangeHandler changeHandler;

        public static void SetInt(string key, int value)
        {
            if (NimbexManager.IsPlatformSupported)
                NimbexNative.CloudDataSetInt(key, value);
            else
                PlayerPrefs.SetInt(key, value);
        }

        public static void SetFloat(string key, float value)
        {
            if (NimbexManager.IsPlatformSupported)
                NimbexNative.CloudDataSetFloat(key, value);
            else
                PlayerPrefs.SetFloat(key, value);
        }

        public static void SetString(string key, string value)
        {
            if (NimbexManager.IsPlatformSupported)
                NimbexNative.CloudDataSetString(key, value);
            else
                PlayerPrefs.SetString(key, value);
        }

        public static int GetInt(string key, int defaultValue)
        {
            if (!NimbexManager.IsPlatformSupported)
                return PlayerPrefs.GetInt(key, defaultValue);
            int value = defaultValue;
            NimbexNative.CloudDataGetInt(key, ref value);
            return value;
        }

        public static int GetInt(string key) { return GetInt(key, 0); }

        public static float GetFloat(string key, float defaultValue)
        {
            if (!NimbexManager.IsPlatformSupported)
                return PlayerPrefs.GetFloat(key, defaultValue);
            float value = defaultValue;
            NimbexNative.CloudDataGetFloat(key, ref value);
            return value;
        }

        public static float GetFloat(string key) { return GetFloat(key, 0.0f); }

        public static string GetString(string key, string defaultValue)
        {
            if (!NimbexManager.IsPlatformSupported)
                return PlayerPrefs.GetString(key, defaultValue);
            IntPtr text;
            return NimbexNative.CloudDataGetString(key, out text) ? NimbexNative.TakeText(text) : defaultValue;
        }

        public static string GetString(string key) { return GetString(key, ""); }

        public static bool HasKey(string key)
        {
            return NimbexManager.IsPlatformSupported ? NimbexNative.CloudDataHasKey(key) : PlayerPrefs.HasKey(key);
        }

        public static void DeleteKey(string key)
        {
            if (NimbexManager.IsPlatformSupported)
                NimbexNative.CloudDataDeleteKey(key);
            else
                PlayerPrefs.DeleteKey(key);
        }

        public static void DeleteAll()
        {
            if (NimbexManager.IsPlatformSupported)
                NimbexNative.CloudDataDeleteAll();
            else
                PlayerPrefs.DeleteAll();
        }

        public static void Save()
        {
            if (NimbexManager.IsPlatformSupported)
                NimbexNative.CloudDataSave();
            else
                PlayerPrefs.Save();
        }

        public static bool IsStoreAvailable
        {
            get { return NimbexManager.IsPlatformSupported && NimbexNative.GetUbiquitousStoreAvailability(); }
        }

        // Subscribe and unsubscribe by combining and removing delegates and assigning the result.
        // Messaging goes on whenever a handler arrives while there was none and no listener, and off
        // when the last handler goes with no listener left.
        public static NimbexDataChangeHandler ChangeHandler
        {
            get
            {
                NimbexManager.CheckInstance();
                return changeHandler;
            }
            set
            {
                NimbexManager.CheckInstance();
                bool noListener = NimbexManager.DataListenerCount == 0;
                if (value != null && changeHandler == null && noListener)
                    NimbexNative.CloudDataSetShouldMessage(true);
                else if (value == null && noListener)
                    NimbexNative.CloudDataSetShouldMessage(false);
                changeHandler = value;
            }
        }

        public static bool AddChangeListener(Component component)
        {
            if (!NimbexManager.IsPlatformSupported || component == null)
                return false;
            NimbexManager.CheckInstance();
            NimbexManager.AddDataListener(component);
            return true;
        }

        public static bool RemoveChangeListener(Component component)
        {
            if (!NimbexManager.IsPlatformSupported || component == null)
                return false;
            NimbexManager.CheckInstance();
            NimbexManager.RemoveDataListener(component);
            return true;
        }
    }
}
