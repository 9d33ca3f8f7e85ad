// The sample's game script: walks the hero along the world x axis by a fixed step each frame and
// prints where it stands, so a run of the headless player shows its scripts at work.
using System;
using System.Globalization;
using NorvoEngine;

public class HeroMover : MonoBehaviour
{
    // World units per frame.
    const float kStep = 0.5f;

    void Update()
    {
        transform.Translate(kStep, 0f, 0f, Space.World);
        Vector3 position = transform.position;
        Console.WriteLine(string.Format(CultureInfo.InvariantCulture, "{0} at {1:F2} {2:F2} {3:F2}", name,
                                        position.x, position.y, position.z));
    }
}
