// Switches an image effects scene's camera effects off at frame 20 of the program, so that later frames
// show the scene plain; counted from the program's start, so a level loaded a few frames in switches at
// the same frame. The effects are named by the scene, as this assembly does not see the effects' own.
using NorvoEngine;

public class ImageEffectsShowcase : MonoBehaviour
{
    const int kSwitchOffFrame = 20;

    public Behaviour[] effects;
    bool switchedOff;

    void Update()
    {
        if (switchedOff || Time.frameCount < kSwitchOffFrame)
            return;
        switchedOff = true;
        foreach (Behaviour effect in effects)
            effect.enabled = false;
        Debug.Log("Image effects showcase: the effects are off at frame " + Time.frameCount);
    }
}
