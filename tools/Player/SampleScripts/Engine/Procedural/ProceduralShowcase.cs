// Changes the procedural box's look while the scene runs: at frame 20 its squares turn green and the
// noise under them takes another seed, and the material is asked to generate its texture again.
using NorvoEngine;

public class ProceduralShowcase : MonoBehaviour
{
    public ProceduralMaterial surface;
    public int changeAtFrame = 20;

    void Update()
    {
        if (Time.frameCount != changeAtFrame)
            return;
        if (surface == null)
        {
            Debug.LogError("ProceduralShowcase: the scene gave no procedural material");
            return;
        }
        Color green = new Color(0.2f, 0.85f, 0.3f, 1f);
        surface.SetProceduralColor("tint", green);
        surface.SetProceduralFloat("$randomseed", 9f);
        surface.RebuildTextures();
        // The values reach the material on the generation thread, before it computes the new texture.
        Debug.Log("ProceduralShowcase: tint " + green + " and seed 9 asked for at frame " + Time.frameCount);
    }
}
