using System.Collections.Generic;
using NorvoEngine;

namespace Flow
{
    // The developer screen that checks, copies or deletes all cloud documents at once; its routines
    // keep the counters and the table of outcomes by document name.
    public class CloudFileTestPanel : MonoBehaviour
    {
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
    }
}
