// On the arena's save host: a second after the start it adds the save manager to its object, counts one
// run in the save data and saves (the file at once, the cloud document after it); the S key saves again,
// so a run leaves both behind. The manager waits because waking it slows the first frames, which the
// sample's level loads count on.
using System;
using System.Collections;
using NorvoEngine;
using Persistence;

public class SaveOnKey : MonoBehaviour
{
    public const string RunsKey = "arenaRuns";
    public string saveKey = "s";
    public float firstSaveDelay = 1.0f;

    // Kept across level loads from the start, so that a run that loads another level still saves.
    void Awake() { DontDestroyOnLoad(gameObject); }

    IEnumerator Start()
    {
        yield return new WaitForSeconds(firstSaveDelay);
        if (!SaveUtility.Instance)
            gameObject.AddComponent<SaveUtility>();
        int runs = SaveUtility.GetInt(RunsKey) + 1;
        SaveUtility.SetInt(RunsKey, runs, true);
        Console.WriteLine("Arena save: run " + runs + " saved to " + SaveUtility.saveFilePath);
    }

    void Update()
    {
        if (!Input.GetKeyDown(saveKey))
            return;
        SaveUtility.Save();
        Console.WriteLine("Arena save: saved on the " + saveKey + " key");
    }
}
