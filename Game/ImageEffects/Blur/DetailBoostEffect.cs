using NorvoEngine;

namespace ImageEffects
{
    // Boosts detail: a quarter-size copy of the image is blurred and the final shader mixes the image with
    // its difference from the blurred copy.
    public class DetailBoostEffect : CheckedEffectBase
    {
        Material smoothMaterial = null;
        Material mixMaterial = null;
        public Shader smoothShader;
        public Shader mixShader;
        public float boost = 0.5f;
        public float cutoff = 0f;
        public float spread = 1f; // texels of the quarter-size image

        public const string BlurredImage = "_Blurred";
        public const string Cutoff = "_Cutoff";

        public override void ScriptBody() { }

        public override bool VerifyResources()
        {
            VerifySupport(false);
            mixMaterial = PrepareMaterial(mixShader, mixMaterial);
            smoothMaterial = PrepareMaterial(smoothShader, smoothMaterial);
            return ReportSupport();
        }

        public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (CopiedUnchanged(source, destination))
                return;
            int w = source.width;
            int h = source.height;
            RenderTexture half = RenderTexture.GetTemporary(w / 2, h / 2, 0);
            Graphics.Blit(source, half);
            RenderTexture quarter = RenderTexture.GetTemporary(w / 4, h / 4, 0);
            Graphics.Blit(half, quarter);
            RenderTexture.ReleaseTemporary(half);
            smoothMaterial.SetVector(BlurDifferenceProperties.Offsets, new Vector4(0f, spread * 1f / quarter.height, 0f, 0f));
            RenderTexture second = RenderTexture.GetTemporary(w / 4, h / 4, 0);
            Graphics.Blit(quarter, second, smoothMaterial);
            int quarterWidth = quarter.width;
            RenderTexture.ReleaseTemporary(quarter);
            smoothMaterial.SetVector(BlurDifferenceProperties.Offsets, new Vector4(spread * 1f / quarterWidth, 0f, 0f, 0f));
            RenderTexture third = RenderTexture.GetTemporary(w / 4, h / 4, 0);
            Graphics.Blit(second, third, smoothMaterial);
            RenderTexture.ReleaseTemporary(second);
            mixMaterial.SetTexture(BlurredImage, third);
            mixMaterial.SetFloat(BlurDifferenceProperties.Amount, boost);
            mixMaterial.SetFloat(Cutoff, cutoff);
            Graphics.Blit(source, destination, mixMaterial);
            RenderTexture.ReleaseTemporary(third);
        }

        // The materials are the effect's own: they go with it.
        public virtual void OnDestroy()
        {
            if (smoothMaterial)
                DestroyImmediate(smoothMaterial);
            if (mixMaterial)
                DestroyImmediate(mixMaterial);
        }
    }
}
