// The save scene's script: it says which counter the save data holds when it starts, then counts one up
// every frame (the save data, a preference and the cloud document), so a run killed at any moment
// shows whether a save can tear.
using System;
using NorvoEngine;
using Persistence;

public class SaveEveryFrame : MonoBehaviour
{
    void Start() { Console.WriteLine("Save counter at start: " + SaveUtility.GetInt(SaveNames.CounterKey)); }

    void Update() { SaveUtility.IncrementCounter(); }
}
