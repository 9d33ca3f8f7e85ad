using NorvoEngine;

namespace ImageEffects
{
    // Outlines the scene's edges found from depth, surface normals or brightness, optionally fading the
    // rest towards a background colour; asks the camera for the depth texture its edge test reads. Depth
    // texture bits are only ever added.
    public class DepthNormalEdgeEffect : CheckedEffectBase
    {
        public Shader edgeShader;
        Material edgeMaterial = null;
        public int edgeMode = 3; // the pass; 0 and 1 read depth and normals, 2 and above depth
        public float depthWeight = 1f;
        public float normalWeight = 1f;
        public float brightnessThreshold = 0.2f;
        public float edgeSharpness = 1f;
        public float sampleSpacing = 1f;
        public float backgroundFade = 0f; // 1 shows only the edges over the background colour
        public Color backgroundColour = new Color(1f, 1f, 1f, 1f);
        public int appliedMode = 3;

        public const string Sensitivity = "_Sensitivity";
        public const string BackgroundFade = "_BgFade";
        public const string SampleSpacing = "_SampleDistance";
        public const string BackgroundColour = "_BgColor";
        public const string Sharpness = "_Exponent";
        public const string Threshold = "_Threshold";

        public override void ScriptBody() { }

        public override void Start() { appliedMode = edgeMode; }

        public override void OnEnable() { ApplyDepthTextureMode(); }

        public override bool VerifyResources()
        {
            VerifySupport(true);
            edgeMaterial = PrepareMaterial(edgeShader, edgeMaterial);
            if (edgeMode != appliedMode)
                ApplyDepthTextureMode();
            appliedMode = edgeMode;
            return ReportSupport();
        }

        public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (CopiedUnchanged(source, destination))
                return;
            edgeMaterial.SetVector(Sensitivity, new Vector4(depthWeight, normalWeight, 1f, normalWeight));
            edgeMaterial.SetFloat(BackgroundFade, backgroundFade);
            edgeMaterial.SetFloat(SampleSpacing, sampleSpacing);
            edgeMaterial.SetVector(BackgroundColour, backgroundColour);
            edgeMaterial.SetFloat(Sharpness, edgeSharpness);
            edgeMaterial.SetFloat(Threshold, brightnessThreshold);
            Graphics.Blit(source, destination, edgeMaterial, edgeMode);
        }

        public virtual void ApplyDepthTextureMode()
        {
            camera.depthTextureMode |= edgeMode > 1 ? DepthTextureMode.Depth : DepthTextureMode.DepthNormals;
        }
    }
}
