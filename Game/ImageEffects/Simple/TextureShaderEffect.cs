using NorvoEngine;

namespace ImageEffects
{
    // The camera image through the material, which also reads one texture of the scene.
    public class TextureShaderEffect : ShaderEffectBase
    {
        public Texture extraTexture;

        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            material.SetTexture(EffectProperties.ExtraTexture, extraTexture);
            Graphics.Blit(source, destination, material);
        }
    }
}
