// The level the exit scene's chapter map chooses: says so on its first frame, with what is left of the
// loading scene that brought it in.
using System;
using NorvoEngine;
using World;

public class HillsideShowcase : MonoBehaviour
{
    void Start()
    {
        Console.WriteLine("Hillside: the first frame, the loading screen " + (LoadingScreen.GetInstance() ? "still there" : "gone"));
    }
}
