// Combines the meshes of everything below the game object it sits on once the scene has started, as a
// game does for scenery that never moves, and says how many renderers now draw from combined meshes.
using NorvoEngine;

public class StaticBatchRoot : MonoBehaviour
{
    void Start()
    {
        StaticBatchingUtility.Combine(gameObject);
        int batched = 0;
        foreach (Renderer renderer in GetComponentsInChildren<Renderer>())
            batched += renderer.isPartOfStaticBatch ? 1 : 0;
        Debug.Log(gameObject.name + ": " + batched + " renderers statically batched");
    }
}
