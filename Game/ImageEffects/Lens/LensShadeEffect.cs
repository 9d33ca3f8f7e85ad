using NorvoEngine;

namespace ImageEffects
{
    // A lens's flaws: the image darkened and optionally blurred towards its edges, then its colours
    // separated towards the edges, plainly or with an axial part, by the pass that draws the result.
    public class LensShadeEffect : CheckedEffectBase
    {
        public Shader shadeShader;
        Material shadeMaterial = null;
        public Shader blurShader;
        Material blurMaterial = null;
        public Shader aberrationShader;
        Material aberrationMaterial = null;
        public int aberrationMode = 0; // 1: the axial separation
        public float shadeIntensity = 0.375f;
        public float colourFringe = 0.2f;
        public float axialFringe = 0.5f;
        public float cornerBlur = 0f;
        public float cornerBlurSpread = 0.75f; // in 1/512 of the image
        public float fringeLuminanceBias = 0.25f;
        public float fringeBlurDistance = 2.5f;

        public const string Intensity = "_Intensity";
        public const string BlurAmount = "_Blur";
        public const string EdgeTexture = "_VignetteTex";
        public const string Offsets = "_Offsets";
        public const string FringeAmount = "_ChromaticAberration";
        public const string AxialAmount = "_AxialAberration";
        public const string BlurDistance = "_BlurDistance";
        public const string Luminance = "_Luminance";

        const float kUnit = 1f / 512f;
        const float kSmallestNormal = 1.17549435e-38f;
        const int kHalfEdgePass = 0;
        const int kShadePass = 0;
        const int kPlainFringePass = 1;
        const int kAxialFringePass = 2;

        public override void ScriptBody() { }

        public override bool VerifyResources()
        {
            VerifySupport(false);
            shadeMaterial = PrepareMaterial(shadeShader, shadeMaterial);
            blurMaterial = PrepareMaterial(blurShader, blurMaterial);
            aberrationMaterial = PrepareMaterial(aberrationShader, aberrationMaterial);
            return ReportSupport();
        }

        public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (CopiedUnchanged(source, destination))
                return;
            int w = source.width;
            int h = source.height;
            bool shade = 0f < Mathf.Abs(cornerBlur) || 0f < Mathf.Abs(shadeIntensity);
            float ratio = (1f * w) / (1f * h);
            RenderTexture shaded = null;
            RenderTexture edgeA = null;
            if (shade)
            {
                shaded = RenderTexture.GetTemporary(w, h, 0, source.format);
                if (0f < Mathf.Abs(cornerBlur))
                {
                    edgeA = RenderTexture.GetTemporary(w / 2, h / 2, 0, source.format);
                    Graphics.Blit(source, edgeA, aberrationMaterial, kHalfEdgePass);
                    for (int i = 0; i < 2; i++)
                    {
                        blurMaterial.SetVector(Offsets, new Vector4(0f, cornerBlurSpread * kUnit, 0f, 0f));
                        RenderTexture edgeB = RenderTexture.GetTemporary(w / 2, h / 2, 0, source.format);
                        Graphics.Blit(edgeA, edgeB, blurMaterial);
                        RenderTexture.ReleaseTemporary(edgeA);
                        blurMaterial.SetVector(Offsets, new Vector4(cornerBlurSpread * kUnit / ratio, 0f, 0f, 0f));
                        edgeA = RenderTexture.GetTemporary(w / 2, h / 2, 0, source.format);
                        Graphics.Blit(edgeB, edgeA, blurMaterial);
                        RenderTexture.ReleaseTemporary(edgeB);
                    }
                }
                shadeMaterial.SetFloat(Intensity, shadeIntensity);
                shadeMaterial.SetFloat(BlurAmount, cornerBlur);
                shadeMaterial.SetTexture(EdgeTexture, edgeA);
                Graphics.Blit(source, shaded, shadeMaterial, kShadePass);
            }
            aberrationMaterial.SetFloat(FringeAmount, colourFringe);
            aberrationMaterial.SetFloat(AxialAmount, axialFringe);
            aberrationMaterial.SetVector(BlurDistance, new Vector2(-fringeBlurDistance, fringeBlurDistance));
            // A bias of 0 or below would send an infinite reciprocal.
            aberrationMaterial.SetFloat(Luminance, 1f / Mathf.Max(kSmallestNormal, fringeLuminanceBias));
            RenderTexture input = shade ? shaded : source;
            input.wrapMode = TextureWrapMode.Clamp;
            Graphics.Blit(input, destination, aberrationMaterial, aberrationMode == 1 ? kAxialFringePass : kPlainFringePass);
            RenderTexture.ReleaseTemporary(shaded);
            RenderTexture.ReleaseTemporary(edgeA);
        }
    }
}
