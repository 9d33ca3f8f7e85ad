using NorvoEngine;

namespace ImageEffects
{
    // Blurs the image outside a band or area of focus, the look of a miniature photograph, optionally
    // blurring at a reduced size that a last pass combines with the image.
    public class FocusBandBlurEffect : CheckedEffectBase
    {
        public Shader bandShader;
        Material bandMaterial = null;
        public int focusShape = 0;  // 0 a band (the even pass), anything else an area (the odd pass)
        public int blurQuality = 1; // the pass pair 2 x quality, 2 x quality + 1
        public float focusArea = 1f;
        public float maxBlurRadius = 5f; // negative is sent as 0
        public int downsampleShift = 0;  // not 0: blur at the source size shifted right by this

        public const string BlurRadius = "_BlurRadius";
        public const string FocusArea = "_BlurArea";
        public const string ReducedBlur = "_Blurred";
        const int kCombinePass = 6;
        // A shift past this leaves no texel of any image the device can make.
        const int kLargestShift = 30;

        public override void ScriptBody() { }

        public override bool VerifyResources()
        {
            VerifySupport(true);
            bandMaterial = PrepareMaterial(bandShader, bandMaterial);
            return ReportSupport();
        }

        public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (CopiedUnchanged(source, destination))
                return;
            bandMaterial.SetFloat(BlurRadius, maxBlurRadius >= 0f ? maxBlurRadius : 0f);
            bandMaterial.SetFloat(FocusArea, focusArea);
            source.filterMode = FilterMode.Bilinear;
            RenderTexture target = destination;
            if (downsampleShift != 0)
            {
                // A negative shift would make no size: it counts as none; at least one texel is kept.
                int shift = Mathf.Clamp(downsampleShift, 0, kLargestShift);
                target = RenderTexture.GetTemporary(Mathf.Max(1, source.width >> shift),
                                                    Mathf.Max(1, source.height >> shift), 0, source.format);
                target.filterMode = FilterMode.Bilinear;
            }
            Graphics.Blit(source, target, bandMaterial, 2 * blurQuality + (focusShape != 0 ? 1 : 0));
            if (downsampleShift != 0)
            {
                bandMaterial.SetTexture(ReducedBlur, target);
                Graphics.Blit(source, destination, bandMaterial, kCombinePass);
            }
            if (target != destination)
                RenderTexture.ReleaseTemporary(target);
        }
    }
}
