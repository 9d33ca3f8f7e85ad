// The sample's touch script: prints every frame's touches as the engine's input API reports them
// (finger, phase, position in pixels, tap count) and the mouse the touches drive, so a headless run
// with a touch script shows the road of a touch up to the game's code.
using System;
using System.Globalization;
using NorvoEngine;

public class TouchReporter : MonoBehaviour
{
    void Update()
    {
        Touch[] touches = Input.touches;
        if (touches.Length == 0)
            return;
        string line = "Touches at frame " + Time.frameCount + ":";
        foreach (Touch touch in touches)
            line += string.Format(CultureInfo.InvariantCulture, " [{0} {1} {2:F0},{3:F0} taps {4}]", touch.fingerId,
                                  touch.phase, touch.position.x, touch.position.y, touch.tapCount);
        Vector3 mouse = Input.mousePosition;
        line += string.Format(CultureInfo.InvariantCulture, " mouse {0:F0},{1:F0} button0 {2}", mouse.x, mouse.y,
                              Input.GetMouseButton(0));
        Console.WriteLine(line);
    }
}
