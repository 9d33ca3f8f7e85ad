using NorvoEngine;

namespace ImageEffects
{
    // Twists the image about a centre point, within an elliptic radius (fractions of the image).
    public class SpinDistortEffect : ShaderEffectBase
    {
        public Vector2 radius = new Vector2(0.3f, 0.3f);
        public float angle = 50f; // degrees
        public Vector2 center = new Vector2(0.5f, 0.5f);

        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            EffectRenderHelpers.DrawDistortion(material, source, destination, angle, center, radius);
        }
    }
}
