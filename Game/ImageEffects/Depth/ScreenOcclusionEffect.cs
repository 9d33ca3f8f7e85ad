using NorvoEngine;

namespace ImageEffects
{
    // Darkens the image where geometry occludes itself, from the camera's depth texture in screen space: an
    // occlusion texture, optionally at a reduced size and upsampled, blurred along both axes a number of
    // times and laid over the image.
    public class ScreenOcclusionEffect : CheckedEffectBase
    {
        public Texture noisePattern;
        public Shader occlusionShader;
        Material occlusionMaterial = null;
        public float strength = 0.5f;
        public float sampleRadius = 0.2f;
        public int blurPasses = 1; // each a horizontal and a vertical pass
        public float blurDistance = 1.25f;
        public int downsampleShift = 0; // the occlusion runs at the source size shifted right by this

        public const string ProjectionInfo = "_ProjInfo";
        public const string InverseProjection = "_ProjectionInv";
        public const string NoiseTexture = "_Rand";
        public const string Radius = "_Radius";
        public const string RadiusSquared = "_Radius2";
        public const string Strength = BloomProperties.Strength;
        public const string BlurDistance = "_BlurFilterDistance";
        public const string BlurAxis = "_Axis";
        public const string OcclusionTexture = "_AOTex";

        const int kOcclusionPass = 0;
        const int kBlurPass = 1;
        const int kCompositePass = 2;
        const int kUpsamplePass = 4;
        // A shift past this leaves no texel of any image the device can make.
        const int kLargestShift = 30;

        public override void ScriptBody() { }

        public override bool VerifyResources()
        {
            VerifySupport(true);
            occlusionMaterial = PrepareMaterial(occlusionShader, occlusionMaterial);
            return ReportSupport();
        }

        public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (CopiedUnchanged(source, destination))
                return;
            Matrix4x4 p = camera.projectionMatrix;
            Matrix4x4 inverse = p.inverse;
            var info = new Vector4(-2f / (Screen.width * p[0]), -2f / (Screen.height * p[5]), (1f - p[2]) / p[0],
                                   (1f + p[6]) / p[5]);
            occlusionMaterial.SetVector(ProjectionInfo, info);
            occlusionMaterial.SetMatrix(InverseProjection, inverse);
            occlusionMaterial.SetTexture(NoiseTexture, noisePattern);
            occlusionMaterial.SetFloat(Radius, sampleRadius);
            occlusionMaterial.SetFloat(RadiusSquared, sampleRadius * sampleRadius);
            occlusionMaterial.SetFloat(Strength, strength);
            occlusionMaterial.SetFloat(BlurDistance, blurDistance);
            int w = source.width;
            int h = source.height;
            // A negative shift would make no size: it counts as none; at least one texel is kept.
            int shift = Mathf.Clamp(downsampleShift, 0, kLargestShift);
            RenderTexture occ = RenderTexture.GetTemporary(Mathf.Max(1, w >> shift), Mathf.Max(1, h >> shift));
            Graphics.Blit(source, occ, occlusionMaterial, kOcclusionPass);
            if (shift > 0)
            {
                RenderTexture up = RenderTexture.GetTemporary(w, h);
                Graphics.Blit(occ, up, occlusionMaterial, kUpsamplePass);
                RenderTexture.ReleaseTemporary(occ);
                occ = up;
            }
            for (int i = 0; i < blurPasses; i++)
            {
                occlusionMaterial.SetVector(BlurAxis, new Vector4(1f, 0f, 0f, 0f));
                RenderTexture t = RenderTexture.GetTemporary(w, h);
                Graphics.Blit(occ, t, occlusionMaterial, kBlurPass);
                RenderTexture.ReleaseTemporary(occ);
                occlusionMaterial.SetVector(BlurAxis, new Vector4(0f, 1f, 0f, 0f));
                occ = RenderTexture.GetTemporary(w, h);
                Graphics.Blit(t, occ, occlusionMaterial, kBlurPass);
                RenderTexture.ReleaseTemporary(t);
            }
            occlusionMaterial.SetTexture(OcclusionTexture, occ);
            Graphics.Blit(source, destination, occlusionMaterial, kCompositePass);
            RenderTexture.ReleaseTemporary(occ);
        }

        public virtual void OnDisable()
        {
            if (occlusionMaterial)
                DestroyImmediate(occlusionMaterial);
            occlusionMaterial = null;
        }
    }
}
