// Shows the gallery scene's camera effects one at a time, by frames of the program (the level is loaded a
// few frames in): the first from frame 10 to 19, the next from 20 to 29 and so on, then all are off. The
// effects are named by the scene, as this assembly does not see the effects' own.
using NorvoEngine;

public class ImageEffectsGallery : MonoBehaviour
{
    const int kFirstFrame = 10;
    const int kFramesPerEffect = 10;

    public Behaviour[] effects;
    int shown = -1;

    void Update()
    {
        int due = Time.frameCount < kFirstFrame ? -1 : (Time.frameCount - kFirstFrame) / kFramesPerEffect;
        if (due == shown)
            return;
        if (shown >= 0 && shown < effects.Length)
            effects[shown].enabled = false;
        shown = due;
        if (shown >= 0 && shown < effects.Length)
        {
            effects[shown].enabled = true;
            Debug.Log("Image effects gallery: " + effects[shown].GetType().Name + " from frame " + Time.frameCount);
        }
    }
}
