using System.Collections;
using System.Text;
using NorvoEngine;
using Persistence.Cloud;

namespace Flow
{
    // The developer screen with one button per document or key-value operation, on a grid of two
    // columns and 19 rows; each document routine writes its outcome into documentStatus, each key-value
    // button into keyValueStatus.
    public class CloudDocumentTestPanel : MonoBehaviour
    {
        public const int kRows = 19;
        public const int kRoutineCount = 19;
        public const string kTestKey = "nimbex-test-key";
        public const string kStoredText = "Hello from the key-value store";
        public const int kStoredInt = 15;
        public const float kStoredFloat = 13.37f;
        const string kNoValue = "(none)";
        static readonly string[] kReasonTexts = {
            "Changed on the server", "Changed at first sync", "Over the quota", "Account changed", "Unknown reason",
        };
        static readonly string[] kKindTexts = { " changed", " added", " removed", " (unknown change)" };
        // Left column rows 0-9 start routines 1-10; right column rows 0-6 start 13-19, row 8 12, row 9 11.
        static readonly string[] kRoutineCaptions = {
            "Write first text", "Write second text", "Read", "Delete", "Modification date", "Exists", "Copy",
            "Has conflicts", "List versions", "Read old version", "Pick old version", "Pick current version",
            "Create folder", "Folder exists", "Delete folder", "Folder date", "List files", "List folders",
            "Copy folder",
        };

        public string documentStatus = "";
        public string keyValueStatus = "";
        bool watchingDocuments;
        bool watchingStore;

        void Awake()
        {
            if (!CloudTestScreens.Allowed)
                enabled = false;
        }

        void OnDestroy()
        {
            if (watchingDocuments)
                NimbexDocument.ChangeHandler -= OnDocumentsChanged;
            if (watchingStore)
                NimbexData.ChangeHandler -= OnStoreChanged;
        }

        // Document test routines 1 to 19.
        public IEnumerator CreateRoutine(int number)
        {
            switch (number)
            {
            case 1: return CloudDocumentTestRoutines.Write(this, CloudTestTexts.FirstText);
            case 2: return CloudDocumentTestRoutines.Write(this, CloudTestTexts.SecondText);
            case 3: return CloudDocumentTestRoutines.Read(this);
            case 4: return CloudDocumentTestRoutines.Delete(this);
            case 5: return CloudDocumentTestRoutines.FileDate(this);
            case 6: return CloudDocumentTestRoutines.FileExists(this);
            case 7: return CloudDocumentTestRoutines.Copy(this);
            case 8: return CloudDocumentTestRoutines.HasConflicts(this);
            case 9: return CloudDocumentTestRoutines.ListVersions(this);
            case 10: return CloudDocumentTestRoutines.ReadOldVersion(this);
            case 11: return CloudDocumentTestRoutines.PickOldVersion(this);
            case 12: return CloudDocumentTestRoutines.PickCurrentVersion(this);
            case 13: return CloudDocumentTestRoutines.CreateDirectory(this);
            case 14: return CloudDocumentTestRoutines.DirectoryExists(this);
            case 15: return CloudDocumentTestRoutines.DeleteDirectory(this);
            case 16: return CloudDocumentTestRoutines.DirectoryDate(this);
            case 17: return CloudDocumentTestRoutines.ListFiles(this);
            case 18: return CloudDocumentTestRoutines.ListFolders(this);
            case 19: return CloudDocumentTestRoutines.CopyDirectory(this);
            }
            Debug.LogError("CloudDocumentTestPanel: there is no document test routine " + number);
            return null;
        }

        public void StartRoutine(int number)
        {
            IEnumerator routine = CreateRoutine(number);
            if (routine != null)
                StartCoroutine(routine);
        }

        public void CheckContainer()
        {
            documentStatus = "Container available: " + (NimbexDocument.IsContainerAvailable ? CloudTestTexts.Yes
                                                                                              : CloudTestTexts.No);
        }

        // One subscription however often it is pressed.
        public void WatchDocuments()
        {
            documentStatus = "Watching document changes";
            NimbexDocument.ChangeHandler -= OnDocumentsChanged;
            NimbexDocument.ChangeHandler += OnDocumentsChanged;
            watchingDocuments = true;
        }

        public void WatchStore()
        {
            keyValueStatus = "Watching key-value changes";
            NimbexData.ChangeHandler -= OnStoreChanged;
            NimbexData.ChangeHandler += OnStoreChanged;
            watchingStore = true;
        }

        public void StoreInt() { NimbexData.SetInt(kTestKey, kStoredInt); keyValueStatus = "Stored the integer"; }
        public void ReadInt() { keyValueStatus = "Integer: " + NimbexData.GetInt(kTestKey); }
        public void StoreFloat() { NimbexData.SetFloat(kTestKey, kStoredFloat); keyValueStatus = "Stored the float"; }
        public void ReadFloat() { keyValueStatus = "Float: " + NimbexData.GetFloat(kTestKey); }
        public void StoreText() { NimbexData.SetString(kTestKey, kStoredText); keyValueStatus = "Stored the text"; }
        public void ReadText() { keyValueStatus = "Text: " + NimbexData.GetString(kTestKey); }
        public void HasTestKey() { keyValueStatus = "Has the key: " + YesNo(NimbexData.HasKey(kTestKey)); }
        public void DeleteTestKey() { NimbexData.DeleteKey(kTestKey); keyValueStatus = "Deleted the key"; }
        public void DeleteAllKeys() { NimbexData.DeleteAll(); keyValueStatus = "Deleted every key"; }
        public void SaveStore() { NimbexData.Save(); keyValueStatus = "Saved the store"; }
        public void CheckStore() { keyValueStatus = "Store available: " + YesNo(NimbexData.IsStoreAvailable); }

        static string YesNo(bool value) { return value ? CloudTestTexts.Yes : CloudTestTexts.No; }

        static string ValueText(object value) { return value != null ? value.ToString() : kNoValue; }

        public void OnStoreChanged(NimbexDataExternalChange change)
        {
            int reason = change.reason >= 0 && change.reason < kReasonTexts.Length - 1 ? change.reason
                                                                                        : kReasonTexts.Length - 1;
            var status = new StringBuilder(kReasonTexts[reason]);
            if (change.changes != null)
                foreach (NimbexDataKeyChange key in change.changes)
                    status.Append("\n").Append(key.key).Append(": ").Append(ValueText(key.oldValue)).Append(" -> ")
                        .Append(ValueText(key.newValue)).Append(";");
            keyValueStatus = status.ToString();
        }

        public void OnDocumentsChanged(NimbexDocumentExternalChange[] changes)
        {
            var status = new StringBuilder("Documents changed:");
            if (changes != null)
                for (int i = 0; i < changes.Length; ++i)
                {
                    int kind = changes[i].kind >= 0 && changes[i].kind < kKindTexts.Length - 1 ? changes[i].kind
                                                                                               : kKindTexts.Length - 1;
                    status.Append("\n").Append(i).Append(": ").Append(changes[i].path).Append(kKindTexts[kind]);
                }
            documentStatus = status.ToString();
        }

        void OnGUI()
        {
            float h = Screen.height / kRows, w = Screen.width, half = w / 2;
            for (int row = 0; row < 10; ++row)
                if (GUI.Button(new Rect(0, row * h, half, h), kRoutineCaptions[row]))
                    StartRoutine(row + 1);
            if (GUI.Button(new Rect(half, 9 * h, half, h), kRoutineCaptions[10]))
                StartRoutine(11);
            if (GUI.Button(new Rect(half, 8 * h, half, h), kRoutineCaptions[11]))
                StartRoutine(12);
            if (GUI.Button(new Rect(0, 10 * h, half, h), "Container available?"))
                CheckContainer();
            for (int row = 0; row < 7; ++row)
                if (GUI.Button(new Rect(half, row * h, half, h), kRoutineCaptions[12 + row]))
                    StartRoutine(13 + row);
            if (GUI.Button(new Rect(half, 7 * h, half, h), "Watch documents"))
                WatchDocuments();
            if (GUI.Button(new Rect(half, 10 * h, half, h), "Clear"))
                documentStatus = "";
            GUI.Label(new Rect(0, 11 * h, w, 1.5f * h), "Documents: " + documentStatus);
            if (GUI.Button(new Rect(0, 11.5f * h, half, h), "Store integer"))
                StoreInt();
            if (GUI.Button(new Rect(0, 12.5f * h, half, h), "Read integer"))
                ReadInt();
            if (GUI.Button(new Rect(0, 13.5f * h, half, h), "Store float"))
                StoreFloat();
            if (GUI.Button(new Rect(0, 14.5f * h, half, h), "Read float"))
                ReadFloat();
            if (GUI.Button(new Rect(0, 15.5f * h, half, h), "Watch the store"))
                WatchStore();
            if (GUI.Button(new Rect(0, 16.5f * h, half, h), "Store available?"))
                CheckStore();
            if (GUI.Button(new Rect(half, 11.5f * h, half, h), "Store text"))
                StoreText();
            if (GUI.Button(new Rect(half, 12.5f * h, half, h), "Read text"))
                ReadText();
            if (GUI.Button(new Rect(half, 13.5f * h, half, h), "Has key?"))
                HasTestKey();
            if (GUI.Button(new Rect(half, 14.5f * h, half, h), "Delete key"))
                DeleteTestKey();
            if (GUI.Button(new Rect(half, 15.5f * h, half, h), "Delete all"))
                DeleteAllKeys();
            if (GUI.Button(new Rect(half, 16.5f * h, half, h), "Save"))
                SaveStore();
            if (GUI.Button(new Rect(0, 17.5f * h, half, h), "Clear"))
                keyValueStatus = "";
            GUI.Label(new Rect(0, 18.5f * h, w, 1.5f * h), "Key-value store: " + keyValueStatus);
        }
    }
}
