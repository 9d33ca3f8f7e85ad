// The cached procedural level's boot: says whether the box's generated output is in the asset cache
// before the level is loaded, then loads it. The probe is a material of the same package and cache
// folder that is never generated itself (loading behaviour 0), so asking it reads only the files the
// box's material (loading behaviour 4) left there: a first run finds none and computes the output, a
// second run finds it and the level reads it instead.
using NorvoEngine;

public class ProceduralCacheReport : MonoBehaviour
{
    public ProceduralMaterial probe;
    public int level = 1;

    void Start()
    {
        if (probe == null)
        {
            Debug.LogError("ProceduralCacheReport: the scene gave no probe material");
            return;
        }
        Debug.Log("ProceduralCacheReport: the level's output is in the asset cache before it loads: " +
                  probe.isCachedDataAvailable);
        Application.LoadLevel(level);
    }
}
