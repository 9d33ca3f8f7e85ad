using NorvoEngine;

namespace ImageEffects
{
    // The four flare tints both blooms hand their flare shader, each scaled by the flare strength.
    static class FlareTints
    {
        public static void Set(Material material, float strength, Color a, Color b, Color c, Color d)
        {
            material.SetVector(BloomProperties.FlareTints[0], (Vector4)a * strength);
            material.SetVector(BloomProperties.FlareTints[1], (Vector4)b * strength);
            material.SetVector(BloomProperties.FlareTints[2], (Vector4)c * strength);
            material.SetVector(BloomProperties.FlareTints[3], (Vector4)d * strength);
        }
    }
}
