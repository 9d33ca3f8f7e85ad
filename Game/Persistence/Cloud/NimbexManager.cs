using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NorvoEngine;
using Object = NorvoEngine.Object;

[assembly: InternalsVisibleTo("NimbexTests")]

namespace Persistence.Cloud
{
    // The hub of the cloud plug-in's managed side: a behaviour on its own game object "NimbexManager"
    // (made on first use, kept across scene loads) that decides once whether the platform has the
    // plug-in, initialises the native side, keeps per-document bookkeeping and ticket locks, receives
    // the native side's messages and holds the change listeners. Main thread only; the locks guard
    // against re-entry from handlers, and no path holds two of them.
    public partial class NimbexManager : MonoBehaviour
    {
        static bool platformChecked;
        static bool platformSupported;
        static bool initialized;
        public static string localPath;

        static NimbexManager instance;
        static readonly object instanceLock = new object();

        // The operating-system description the platform test reads; tests give their own.
        internal static Func<string> systemDescription = () => SystemInfo.operatingSystem;

        public NimbexManager()
        {
            if (!initialized)
                Initialize();
        }

        static void Initialize()
        {
            NimbexNative.CloudMetadataStartPolling();
            string persistentDataPath = Application.persistentDataPath;
            NimbexNative.SetPersistentDataPath(persistentDataPath);
            localPath = IsPlatformSupported ? NimbexNative.LocalDirectory()
                                            : persistentDataPath + NimbexConstants.PathSuffix;
            initialized = true;
        }

        public static void CheckInstance()
        {
            if (instance != null)
                return;
            lock (instanceLock)
            {
                if (instance != null)
                    return;
                GameObject gameObject = new GameObject(NimbexConstants.ManagerObjectName, typeof(NimbexManager));
                instance = gameObject.GetComponent<NimbexManager>();
                DontDestroyOnLoad(gameObject);
            }
        }

        public static NimbexManager Instance
        {
            get
            {
                if (instance == null)
                    CheckInstance();
                return instance;
            }
        }

        public static bool IsPlatformSupported
        {
            get
            {
                if (!platformChecked)
                {
                    platformSupported = MatchesPlatform(systemDescription() ?? "");
                    platformChecked = true;
                }
                return platformSupported;
            }
        }

        static bool MatchesPlatform(string description)
        {
            if (MatchesFamily(description, NimbexConstants.FamilyAMarker, NimbexConstants.FamilyAExcluded))
                return true;
            return MatchesFamily(description, NimbexConstants.FamilyBMarker, NimbexConstants.FamilyBExcluded);
        }

        static bool MatchesFamily(string description, string marker, string[] excluded)
        {
            if (description.IndexOf(marker, StringComparison.Ordinal) < 0)
                return false;
            foreach (string other in excluded)
                if (description.IndexOf(other, StringComparison.Ordinal) >= 0)
                    return false;
            return true;
        }

        // Leaving the foreground may change the account; the native side asks again.
        void OnApplicationPause(bool paused)
        {
            if (paused && IsPlatformSupported)
                NimbexNative.ResetUbiquityStatus();
        }

        void OnApplicationFocus(bool focused)
        {
            if (!focused && IsPlatformSupported)
                NimbexNative.ResetUbiquityStatus();
        }

        // Back to the state of a fresh process: the manager's object destroyed, the bookkeeping and the
        // listeners emptied, the platform test and the native initialisation to run again.
        internal static void ResetForTests(Func<string> description)
        {
            if (instance != null)
                DestroyImmediate(instance.gameObject);
            instance = null;
            platformChecked = false;
            platformSupported = false;
            initialized = false;
            localPath = null;
            systemDescription = description ?? (() => SystemInfo.operatingSystem);
            lock (states)
            {
                states.Clear();
                statuses.Clear();
                progresses.Clear();
                referenceCounts.Clear();
            }
            lock (documentLocks)
                documentLocks.Clear();
            lock (dataListeners)
                dataListeners.Clear();
            lock (documentListeners)
                documentListeners.Clear();
            NimbexData.changeHandler = null;
            NimbexDocument.changeHandler = null;
        }
    }
}
