using NorvoEngine;

namespace ImageEffects
{
    // The camera image through the material, with a texture and how much of it the shader mixes in.
    public class TextureAmountEffect : ShaderEffectBase
    {
        public Texture extraTexture;
        public float amount = 0f;

        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            material.SetTexture(EffectProperties.ExtraTexture, extraTexture);
            material.SetFloat(EffectProperties.Amount, amount);
            Graphics.Blit(source, destination, material);
        }
    }
}
