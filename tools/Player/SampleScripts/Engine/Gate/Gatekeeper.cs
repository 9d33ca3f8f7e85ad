// The gate scene's script: after a few frames it loads the camp by name and survives that load; once the
// camp is the loaded level it says so and waits for the user, and Escape or Q quits the player.
using System;
using NorvoEngine;

public class Gatekeeper : MonoBehaviour
{
    const int kFramesBeforeLoad = 3;
    int frames;
    bool loading;
    bool arrived;

    void Start()
    {
        DontDestroyOnLoad(gameObject);
    }

    void Update()
    {
        if (!loading && ++frames == kFramesBeforeLoad)
        {
            loading = true;
            Console.WriteLine("Gatekeeper: loading Camp from level " + Application.loadedLevel);
            Application.LoadLevel("Camp");
        }
        else if (loading && !arrived && Application.loadedLevelName == "Camp")
        {
            arrived = true;
            Console.WriteLine("Gatekeeper: Camp is level " + Application.loadedLevel + ", Escape or Q quits");
        }
        else if (arrived && (Input.GetKey("escape") || Input.GetKey("q")))
        {
            Console.WriteLine("Gatekeeper: quitting");
            Application.Quit();
            enabled = false;
        }
    }
}
