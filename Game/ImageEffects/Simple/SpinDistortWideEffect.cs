using NorvoEngine;

namespace ImageEffects
{
    // The twist of SpinDistortEffect over a wider radius.
    public class SpinDistortWideEffect : ShaderEffectBase
    {
        public Vector2 radius = new Vector2(0.4f, 0.4f);
        public float angle = 50f; // degrees
        public Vector2 center = new Vector2(0.5f, 0.5f);

        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            EffectRenderHelpers.DrawDistortion(material, source, destination, angle, center, radius);
        }
    }
}
