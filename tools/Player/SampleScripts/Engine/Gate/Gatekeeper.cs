// The gate scene's script: after a few frames it loads the camp by name, survives that load, and quits
// the player once the camp is the loaded level, so a headless run shows both steps.
using System;
using NorvoEngine;

public class Gatekeeper : MonoBehaviour
{
    const int kFramesBeforeLoad = 3;
    int frames;
    bool loading;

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
        else if (loading && Application.loadedLevelName == "Camp")
        {
            Console.WriteLine("Gatekeeper: Camp is level " + Application.loadedLevel + ", quitting");
            Application.Quit();
            enabled = false;
        }
    }
}
