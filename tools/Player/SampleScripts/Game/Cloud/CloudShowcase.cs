// Says in the log each new status of the cloud document test screen beside it, so that a touch script's
// presses can be followed without a screen.
using NorvoEngine;
using Persistence.Examples;

public class CloudShowcase : MonoBehaviour
{
    CloudDocumentTestScreen screen;
    string reported = "";

    void Start() { screen = GetComponent<CloudDocumentTestScreen>(); }

    void Update()
    {
        if (screen == null || screen.status == reported)
            return;
        reported = screen.status;
        Debug.Log("Cloud examples: status '" + reported + "'");
    }
}
