using NorvoEngine;

namespace ImageEffects
{
    // Shades the image at depth edges: the camera's depth goes into a full-size image, a half-size copy of
    // it is blurred a number of rounds, and the final shader shades the image by the two.
    public class DepthEdgeShadeEffect : CheckedEffectBase
    {
        public Shader smoothShader;
        Material smoothMaterial = null;
        public Shader depthReadShader;
        Material depthReadMaterial = null;
        public Shader shadeShader;
        Material shadeMaterial = null;
        public float shadeStrength = 0.5f;
        public int smoothPasses = 1; // each a vertical and a horizontal pass
        public float smoothSpread = 1f;

        public const string SharpDepth = "_Depth";
        public const string BlurredDepth = "_BlurredDepth";
        // The blur step is counted in 1/512 of the image.
        const float kUnit = 0.001953125f;

        public override void ScriptBody() { }

        public override bool VerifyResources()
        {
            VerifySupport(true);
            smoothMaterial = PrepareMaterial(smoothShader, smoothMaterial);
            depthReadMaterial = PrepareMaterial(depthReadShader, depthReadMaterial);
            shadeMaterial = PrepareMaterial(shadeShader, shadeMaterial);
            return ReportSupport();
        }

        public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (CopiedUnchanged(source, destination))
                return;
            int w = source.width;
            int h = source.height;
            float aspect = (w * 1f) / (h * 1f);
            RenderTexture full = RenderTexture.GetTemporary(w, h, 0);
            RenderTexture low = RenderTexture.GetTemporary(w / 2, h / 2, 0);
            Graphics.Blit(source, full, depthReadMaterial);
            Graphics.Blit(full, low);
            for (int i = 0; i < smoothPasses; i++)
            {
                RenderTexture next = RenderTexture.GetTemporary(w / 2, h / 2, 0);
                smoothMaterial.SetVector(BlurDifferenceProperties.Offsets, new Vector4(0f, smoothSpread * kUnit, 0f, 0f));
                Graphics.Blit(low, next, smoothMaterial);
                RenderTexture.ReleaseTemporary(low);
                low = next;
                next = RenderTexture.GetTemporary(w / 2, h / 2, 0);
                smoothMaterial.SetVector(BlurDifferenceProperties.Offsets,
                                         new Vector4(smoothSpread * kUnit / aspect, 0f, 0f, 0f));
                Graphics.Blit(low, next, smoothMaterial);
                RenderTexture.ReleaseTemporary(low);
                low = next;
            }
            shadeMaterial.SetTexture(SharpDepth, full);
            shadeMaterial.SetTexture(BlurredDepth, low);
            shadeMaterial.SetFloat(BlurDifferenceProperties.Amount, shadeStrength);
            Graphics.Blit(source, destination, shadeMaterial);
            RenderTexture.ReleaseTemporary(full);
            RenderTexture.ReleaseTemporary(low);
        }

        // The materials are the effect's own: they go with it.
        public virtual void OnDestroy()
        {
            if (smoothMaterial)
                DestroyImmediate(smoothMaterial);
            if (depthReadMaterial)
                DestroyImmediate(depthReadMaterial);
            if (shadeMaterial)
                DestroyImmediate(shadeMaterial);
        }
    }
}
