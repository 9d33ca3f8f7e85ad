// Sits in the start-up sample's level 1 and says in the log, when the level has come up, what the
// bootstrap of level 0 set before it.
using Flow;
using NorvoEngine;

public class StartupShowcase : MonoBehaviour
{
    void Start()
    {
        Debug.Log("Startup showcase: level 1 is active, " + Application.targetFrameRate + " fps, sleep " + Screen.sleepTimeout +
                  ", multi-touch " + Input.multiTouchEnabled + ", tier " + GameBootstrap.ResolutionTier +
                  " (frame " + Time.frameCount + ")");
    }
}
