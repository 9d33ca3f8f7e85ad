using NorvoEngine;

namespace ImageEffects
{
    // Blends a texture over the whole image; the blend is the overlay shader's pass of that number.
    public class TextureOverlayEffect : CheckedEffectBase
    {
        public Texture2D overlayTexture;
        public Shader overlayShader;
        Material overlayMaterial = null;
        public int overlayBlend = 3;
        public float overlayIntensity = 1f;

        public const string UvTransform = "_UV_Transform";
        public const string Intensity = "_Intensity";
        public const string OverlayTexture = "_Overlay";

        public override void ScriptBody() { }

        public override bool VerifyResources()
        {
            VerifySupport(false);
            overlayMaterial = PrepareMaterial(overlayShader, overlayMaterial);
            return ReportSupport();
        }

        public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (CopiedUnchanged(source, destination))
                return;
            overlayMaterial.SetVector(UvTransform, new Vector4(1f, 0f, 0f, 1f));
            overlayMaterial.SetFloat(Intensity, overlayIntensity);
            overlayMaterial.SetTexture(OverlayTexture, overlayTexture);
            Graphics.Blit(source, destination, overlayMaterial, overlayBlend);
        }
    }
}
