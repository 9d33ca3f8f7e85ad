using NorvoEngine;

namespace ImageEffects
{
    // The camera image through the material, with no parameters of its own.
    public class PlainShaderEffect : ShaderEffectBase
    {
        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            Graphics.Blit(source, destination, material);
        }
    }
}
