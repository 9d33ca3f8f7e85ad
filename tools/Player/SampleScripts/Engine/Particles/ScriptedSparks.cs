// A particle system made by a script: added to this object at the start, it brings its own renderer,
// which takes the scene's white material, and sends still white sparks of two units from under the
// middle of the view.
using NorvoEngine;

public class ScriptedSparks : MonoBehaviour
{
    public Material look;

    void Start()
    {
        ParticleSystem sparks = gameObject.AddComponent<ParticleSystem>();
        sparks.startSpeed = 0f;
        sparks.startSize = 2f;
        sparks.startLifetime = 1f;
        sparks.emissionRate = 30f;
        sparks.startColor = Color.white;
        ParticleSystemRenderer drawer = GetComponent<ParticleSystemRenderer>();
        if (drawer == null)
        {
            Debug.LogError("ScriptedSparks: the particle system came without its renderer");
            return;
        }
        drawer.sharedMaterials = new Material[] { look };
        sparks.Play();
    }
}
