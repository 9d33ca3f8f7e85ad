using NorvoEngine;

namespace Flow
{
    // The developer screen with one button per document operation; the routine a button starts writes
    // its outcome into documentStatus.
    public class CloudDocumentTestPanel : MonoBehaviour
    {
        public string documentStatus = "";
        public string keyValueStatus = "";

        void Awake()
        {
            if (!CloudTestScreens.Allowed)
                enabled = false;
        }
    }
}
