using System.Collections;
using System.Collections.Generic;
using System.Text;
using NorvoEngine;
using Persistence.Cloud;

namespace Flow
{
    // The developer screen that checks, copies or deletes all cloud documents at once; its routines
    // keep the counters and the table of outcomes by document name. Four buttons along the top, the
    // counters and outcomes below, on a grid of 19 rows.
    public class CloudFileTestPanel : MonoBehaviour
    {
        public const int kRows = 19;
        public static readonly string[] kButtonCaptions = { "Check all", "Pull all", "Push all", "Delete all" };
        const string kEntryStart = "\n";
        const string kEntrySeparator = ": ";
        const string kEntryEnd = "";

        public Dictionary<string, string> results = new Dictionary<string, string>();
        public string status = "";
        // The conflict checks: to check, checked, failed, failed with error code 10.
        public int toCheck;
        public int checkedCount;
        public int checkFailed;
        public int checkFailedCode10;
        // Pull, push and delete all: to process, succeeded, failed.
        public int toProcess;
        public int succeeded;
        public int failed;

        void Awake()
        {
            if (!CloudTestScreens.Allowed)
                enabled = false;
        }

        void Start()
        {
            if (!enabled)
                return;
            NimbexDocument.SetLocalFallbackPath(Application.persistentDataPath + "/");
            NimbexDocument.SetDocumentLocalToCloudPolicy(false);
            NimbexDocument.IgnoreHiddenFiles(true);
            NimbexDocument.UseCloudRootPath(true);
            StartCheck();
        }

        // The per-file routine, for one document name.
        public IEnumerator CreateFileRoutine(string name) { return CloudFileTestRoutines.CheckOne(this, name); }

        // Test routines 1 to 4: check, pull, push and delete every document.
        public IEnumerator CreateRoutine(int number)
        {
            switch (number)
            {
            case 1: return CloudFileTestRoutines.CheckAll(this);
            case 2: return CloudFileTestRoutines.PullAll(this);
            case 3: return CloudFileTestRoutines.PushAll(this);
            case 4: return CloudFileTestRoutines.DeleteAll(this);
            }
            Debug.LogError("CloudFileTestPanel: there is no test routine " + number);
            return null;
        }

        void StartCheck()
        {
            results = new Dictionary<string, string>();
            toCheck = checkedCount = checkFailed = checkFailedCode10 = 0;
            status = "";
            StartCoroutine(CreateRoutine(1));
        }

        // A top button: every running routine stops first.
        public void Press(int button)
        {
            StopAllCoroutines();
            if (button == 0)
            {
                StartCheck();
                return;
            }
            if (button < 1 || button > 3)
                return;
            toProcess = succeeded = failed = 0;
            StartCoroutine(CreateRoutine(button + 1));
        }

        public string ResultsText()
        {
            var text = new StringBuilder();
            if (results != null)
                foreach (KeyValuePair<string, string> entry in results)
                    text.Append(kEntryStart).Append(entry.Key).Append(kEntrySeparator).Append(entry.Value).Append(kEntryEnd);
            return text.ToString();
        }

        public string TransferText()
        {
            return "Failed: " + failed + ", to process: " + toProcess + ", succeeded: " + succeeded + ".";
        }

        public string PathText() { return "Data path: " + Application.persistentDataPath; }

        public string StatusText()
        {
            return "Status: " + status + "\nChecked: " + checkedCount + "\nFailed with code 10: " + checkFailedCode10 +
                   "\nTo check: " + toCheck + "\nFailed: " + checkFailed + "\nResults:" + ResultsText();
        }

        void OnGUI()
        {
            float h = Screen.height / kRows, w = Screen.width;
            GUILayout.BeginHorizontal();
            for (int i = 0; i < kButtonCaptions.Length; ++i)
                if (GUI.Button(new Rect(i * w / 4, 0, w / 4, h), kButtonCaptions[i]))
                    Press(i);
            GUILayout.EndHorizontal();
            GUI.Label(new Rect(0, h, w, h), TransferText());
            GUI.Label(new Rect(0, 1.5f * h, w, h / 2), PathText());
            GUI.Label(new Rect(0, 2 * h, w, 100 * h), StatusText());
        }
    }
}
