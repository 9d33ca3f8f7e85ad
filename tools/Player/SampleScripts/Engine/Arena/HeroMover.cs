// The sample's walker: the hero's character controller, walked along the world x axis by SimpleMove at
// half a unit a frame over the arena's ground strip, gravity holding it on the strip. Each frame it
// prints where it stands and whether the controller stands on the ground, so a run of the headless
// player shows its scripts and the controller at work.
using System;
using System.Globalization;
using NorvoEngine;

public class HeroMover : MonoBehaviour
{
    // World units per frame.
    const float kStep = 0.5f;

    CharacterController controller;

    void Start() { controller = GetComponent<CharacterController>(); }

    void Update()
    {
        float frame = Time.deltaTime;
        controller.SimpleMove(new Vector3(frame > 0f ? kStep / frame : 0f, 0f, 0f));
        Vector3 position = transform.position;
        Console.WriteLine(string.Format(CultureInfo.InvariantCulture, "{0} at {1:F2} {2:F2} {3:F2}{4}", name,
                                        position.x, position.y, position.z,
                                        controller.isGrounded ? ", on the ground" : ""));
    }
}
