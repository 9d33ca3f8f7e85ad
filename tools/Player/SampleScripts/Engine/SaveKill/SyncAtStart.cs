// The save kill test's start scene: it runs the start-up cloud sync as the game's loading flow does and
// says when it has ended, so a start after a kill shows what the sync left in the file and the cloud.
using System.Collections;
using System;
using NorvoEngine;
using Persistence;

public class SyncAtStart : MonoBehaviour
{
    IEnumerator Start()
    {
        yield return StartCoroutine(SaveUtility.Instance.CloudSyncRoutine());
        Console.WriteLine("Cloud sync ended with save counter " + SaveUtility.GetInt(SaveNames.CounterKey));
    }
}
