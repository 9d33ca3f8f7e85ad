// Switches the image effects scene's camera effects off at frame 20, so that later frames show the scene
// plain; the effects are named by the scene, as this assembly does not see the effects' own.
using NorvoEngine;

public class ImageEffectsShowcase : MonoBehaviour
{
    const int kSwitchOffFrame = 20;

    public Behaviour[] effects;
    int frame;

    void Update()
    {
        frame++;
        if (frame != kSwitchOffFrame)
            return;
        foreach (Behaviour effect in effects)
            effect.enabled = false;
        Debug.Log("Image effects showcase: the effects are off at frame " + frame);
    }
}
