using System.Collections;
using NorvoEngine;
using Persistence.Cloud;
using World;

namespace Persistence
{
    // The one way the game stores and reads its progress: one GameData in memory, loaded lazily from the
    // save file under the persistent data path, written back to it and mirrored into one cloud document.
    // The static operations work without the host; writing the file and the document and the start-up
    // reconciliations need the host, a behaviour on an object of the first scene that survives scene
    // loads. Main thread only.
    //
    //     SaveUtility.SetInt("coins", 12, false);
    //     SaveUtility.SaveProgress(progress.data, true); // file now, cloud document when the last write ends
    public partial class SaveUtility : MonoBehaviour
    {
        static SaveUtility instance;
        public static string cloudDocumentName = SaveNames.CloudDocumentName;
        public static string saveFileName = SaveNames.SaveFileName;
        public static string saveFilePath = "";
        static GameData saveData = new GameData();
        // Set once the file has been read (or found damaged and set aside), so it is not read again.
        static bool loaded;
        // Set when the file was damaged and the game went on fresh: a cloud copy that reads whole is
        // then taken whatever its progress.
        static bool localDamaged;
        // Where the save file lives; the persistent data path unless a test gives a folder.
        static string dataFolder;

        // The longest the start-up cloud sync may take before the game goes on with the local data (s).
        public static float cloudSyncTimeLimit = 10.0f;

        public string statusMessage;
        public bool cloudWriteBusy;
        // Saves whose cloud write waits for the running one; set once the application quits.
        int cloudWritesWaiting;
        bool quitting;
        // What the running start-up sync found: whether the kept save is to be compared with the cloud's
        // bytes, and those bytes (null: no document).
        bool comparesWithCloud;
        byte[] cloudBytesAtStart;

        static SaveUtility()
        {
            SaveDataBinder.AllowRecordType(typeof(ProgressData));
            SaveDataBinder.AllowRecordType(typeof(LevelRecord));
            SaveDataBinder.AllowRecordType(typeof(Battle.CharacterLevelData));
            SaveDataBinder.AllowRecordType(typeof(Battle.CharacterBadgesData));
            SaveDataBinder.AllowRecordType(typeof(Battle.CharacterStatsData));
        }

        public static SaveUtility Instance { get { return instance; } }

        // A state as in a new process, saving under folder (null: the persistent data path).
        internal static void ResetForTests(string folder)
        {
            instance = null;
            saveFilePath = "";
            saveData = new GameData();
            loaded = false;
            localDamaged = false;
            dataFolder = folder;
            cloudSyncTimeLimit = 10.0f;
        }

        public static GameData GetSaveData()
        {
            if (!loaded)
                Load();
            return saveData;
        }

        public static void SetString(string key, string value) { SetString(key, value, false); }

        public static void SetString(string key, string value, bool saveNow)
        {
            GetSaveData().SetString(key, value);
            if (saveNow)
                Save();
        }

        public static void SetInt(string key, int value, bool saveNow)
        {
            GetSaveData().SetInt(key, value);
            if (saveNow)
                Save();
        }

        public static int GetInt(string key) { return GetInt(key, 0); }
        public static int GetInt(string key, int defaultValue) { return GetSaveData().GetInt(key, defaultValue); }
        public static bool HasKey(string key) { return GetSaveData().HasKey(key); }

        public static void DeleteKey(string key, bool saveNow)
        {
            GetSaveData().DeleteKey(key);
            if (saveNow)
                Save();
        }

        // Stores the record's text under key, in memory only; a null record changes nothing.
        public static void SetObject(string key, object value)
        {
            if (value == null)
                return;
            GetSaveData().SetString(key, SaveFormat.ToRecordText(value));
        }

        public static T GetObject<T>(string key) { return FromRecordText<T>(GetSaveData().GetString(key)); }

        // A record that does not read is logged and answers the default; its text stays stored.
        public static T FromRecordText<T>(string text)
        {
            string error;
            T record = SaveFormat.FromRecordText<T>(text, out error);
            if (error != null)
                Debug.LogError("SaveUtility: a saved " + typeof(T).Name + " is damaged: " + error);
            return record;
        }

        public static void SaveProgress(ProgressData progress, bool saveNow)
        {
            SetObject(SaveNames.ProgressKey, progress);
            if (saveNow)
                Save();
        }

        public static ProgressData LoadProgress() { return GetObject<ProgressData>(SaveNames.ProgressKey); }

        // Flushes the preferences and, with a host, writes the file at once and the cloud document after
        // any running cloud write.
        public static void Save()
        {
            Debug.Log("SaveUtility: saving");
            PlayerPrefs.Save();
            if (instance == null)
                return;
            instance.StartCoroutine(instance.SaveRoutine());
        }

        public static void IncrementCounter()
        {
            int counter = GetSaveData().GetInt(SaveNames.CounterKey, 0) + 1;
            PlayerPrefs.SetInt(SaveNames.CounterPreference, counter);
            saveData.SetInt(SaveNames.CounterKey, counter);
            Save();
        }

        void Awake()
        {
            // The class library's formatter here needs no environment setting before it serialises.
            instance = this;
        }

        void Start()
        {
            NimbexDocument.ChangeHandler += OnCloudDocumentChanged;
            DontDestroyOnLoad(gameObject);
            MigrateFromKeyValueStore();
        }

        // The saves still waiting for the running cloud write would never get a frame to go in.
        void OnApplicationQuit()
        {
            quitting = true;
            if (cloudWritesWaiting > 0 && cloudWriteBusy)
                WriteCloudAtQuit();
        }

        void OnDestroy()
        {
            if (instance != this)
                return;
            NimbexDocument.ChangeHandler -= OnCloudDocumentChanged;
            instance = null;
        }

        public void OnCloudDocumentChanged(NimbexDocumentExternalChange[] changes)
        {
            Debug.Log("SaveUtility: the cloud documents changed");
            if (changes == null)
                return;
            foreach (NimbexDocumentExternalChange change in changes)
            {
                if (change.kind == 0)
                    Debug.Log("SaveUtility: " + change.path + " changed on another device");
                else if (change.kind == 1)
                    Debug.Log("SaveUtility: " + change.path + " was added on another device");
                else if (change.kind == 2)
                    Debug.Log("SaveUtility: " + change.path + " was removed on another device");
            }
        }
    }
}
