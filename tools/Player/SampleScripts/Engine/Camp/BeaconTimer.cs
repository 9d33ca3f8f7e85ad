// Drives a legacy animation state from code, as the game's scene flow does: it starts the clip half a
// second in at half speed, later jumps to three quarters of the clip, and stops it, printing each time
// whether the Animation still plays.
using System;
using NorvoEngine;

public class BeaconTimer : MonoBehaviour
{
    const string kClip = "Lamp Bob";
    int m_Frame;

    void Start()
    {
        Animation animation = GetComponent<Animation>();
        AnimationState state = animation[kClip];
        animation.Play(kClip);
        state.time = 0.5f;
        state.speed = 0.5f;
        Console.WriteLine("Beacon timer: time " + state.time + ", speed " + state.speed + ", playing " + animation.isPlaying);
    }

    void Update()
    {
        ++m_Frame;
        Animation animation = GetComponent<Animation>();
        AnimationState state = animation[kClip];
        if (m_Frame == 10)
        {
            state.normalizedTime = 0.75f;
            Console.WriteLine("Beacon timer: normalised 0.75 is time " + state.time + ", playing " + animation.isPlaying);
        }
        else if (m_Frame == 20)
        {
            animation.Stop();
            Console.WriteLine("Beacon timer: stopped, playing " + animation.isPlaying);
        }
    }
}
