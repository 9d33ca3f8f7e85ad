using NorvoEngine;

namespace ImageEffects
{
    // A cheap blur: the image shrunk by a power of two, blurred a few rounds with a spread that grows by
    // one texel a round, and stretched back over the destination. Two temporaries at most are alive.
    public class DownsampledBlurEffect : CheckedEffectBase
    {
        public Shader blurShader;
        Material blurMaterial = null;
        public int downsampleShift = 1; // the work size is the source size shifted right by this
        public float spreadTexels = 3f;
        public int blurPasses = 2;
        public int blurKind = 0; // 0 blurs with passes 1 and 2, anything else with 3 and 4

        public const string BlurParameter = "_Parameter";
        const int kDownsamplePass = 0;
        const int kBilinear = 1;
        // A shift past this leaves no texel of any image the device can make.
        const int kLargestShift = 30;

        public override void ScriptBody() { }

        public override bool VerifyResources()
        {
            VerifySupport(false);
            blurMaterial = PrepareMaterial(blurShader, blurMaterial);
            return ReportSupport();
        }

        public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (CopiedUnchanged(source, destination))
                return;
            // A negative shift would make no size: it counts as no downsampling.
            int shift = Mathf.Clamp(downsampleShift, 0, kLargestShift);
            float widthMod = 1f / (1f * (1 << shift));
            blurMaterial.SetVector(BlurParameter, new Vector4(spreadTexels * widthMod, -spreadTexels * widthMod, 0f, 0f));
            source.filterMode = (FilterMode)kBilinear;
            // At least one texel, so that a large shift on a small image still draws.
            int rtW = Mathf.Max(1, source.width >> shift);
            int rtH = Mathf.Max(1, source.height >> shift);
            RenderTexture rt = Temporary(rtW, rtH, source.format);
            Graphics.Blit(source, rt, blurMaterial, kDownsamplePass);
            int passOffset = blurKind == 0 ? 0 : 2;
            for (int i = 0; i < blurPasses; i++)
            {
                blurMaterial.SetVector(BlurParameter,
                                       new Vector4(spreadTexels * widthMod + i, -spreadTexels * widthMod - i, 0f, 0f));
                RenderTexture rt2 = Temporary(rtW, rtH, source.format);
                Graphics.Blit(rt, rt2, blurMaterial, 1 + passOffset);
                RenderTexture.ReleaseTemporary(rt);
                rt = rt2;
                rt2 = Temporary(rtW, rtH, source.format);
                Graphics.Blit(rt, rt2, blurMaterial, 2 + passOffset);
                RenderTexture.ReleaseTemporary(rt);
                rt = rt2;
            }
            Graphics.Blit(rt, destination);
            RenderTexture.ReleaseTemporary(rt);
        }

        static RenderTexture Temporary(int width, int height, RenderTextureFormat format)
        {
            RenderTexture rt = RenderTexture.GetTemporary(width, height, 0, format);
            rt.filterMode = (FilterMode)kBilinear;
            return rt;
        }

        public virtual void OnDisable()
        {
            if (blurMaterial)
                DestroyImmediate(blurMaterial);
        }
    }
}
