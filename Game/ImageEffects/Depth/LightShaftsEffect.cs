using NorvoEngine;

namespace ImageEffects
{
    // Shafts of light from a light source's place on screen: the bright parts the depth (or a skybox-only
    // image) shows unoccluded go into a reduced target with a cleared border, are blurred radially towards
    // the light in widening steps and blended over the image.
    public class LightShaftsEffect : CheckedEffectBase
    {
        public Transform lightSource;
        public Shader shaftShader;
        Material shaftMaterial = null;
        public Shader edgeClearShader;
        Material edgeClearMaterial = null;
        public int shaftResolution = 1; // 1 half size, 2 full size, anything else a quarter
        public int blendVariant = 0;    // 0 screens the shafts over the image (pass 0), anything else adds (pass 4)
        public int radialBlurPasses = 2; // 1..4
        public Color shaftColour = new Color(1f, 1f, 1f, 1f);
        public float shaftBlurRadius = 2.5f;
        public float shaftIntensity = 1.15f;
        public float skyMaskAlpha = 0.75f;
        public float shaftMaxRadius = 0.75f;
        public bool useDepthMask = true;

        public const string BlurRadius = "_BlurRadius4";
        public const string LightPosition = "_SunPosition";
        public const string SkyMask = "_NoSkyBoxMask";
        public const string SkyboxTexture = "_Skybox";
        public const string ShaftColour = "_SunColor";
        public const string ShaftTexture = "_ColorBuffer";

        const int kBlendPass = 0;
        const int kRadialPass = 1;
        const int kDepthExtractPass = 2;
        const int kSkyExtractPass = 3;
        const int kAddPass = 4;
        // The radial steps are counted in 1/768 of the image (the single-precision value of 1/768).
        const float kStepUnit = 0.0013020834f;

        public override void ScriptBody() { }

        public override bool VerifyResources()
        {
            VerifySupport(useDepthMask);
            shaftMaterial = PrepareMaterial(shaftShader, shaftMaterial);
            edgeClearMaterial = PrepareMaterial(edgeClearShader, edgeClearMaterial);
            return ReportSupport();
        }

        public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (CopiedUnchanged(source, destination))
                return;
            if (useDepthMask)
                camera.depthTextureMode |= DepthTextureMode.Depth;
            int divisor = shaftResolution == 1 ? 2 : (shaftResolution == 2 ? 1 : 4);
            Vector3 p = lightSource ? camera.WorldToViewportPoint(lightSource.position) : new Vector3(0.5f, 0.5f, 0f);
            int w = source.width / divisor;
            int h = source.height / divisor;
            RenderTexture shafts = RenderTexture.GetTemporary(w, h, 0);
            var lightPosition = new Vector4(p.x, p.y, p.z, shaftMaxRadius);
            shaftMaterial.SetVector(BlurRadius, new Vector4(1f, 1f, 0f, 0f) * shaftBlurRadius);
            shaftMaterial.SetVector(LightPosition, lightPosition);
            shaftMaterial.SetFloat(SkyMask, 1f - skyMaskAlpha);
            if (!useDepthMask)
            {
                RenderTexture sky = RenderTexture.GetTemporary(source.width, source.height, 0);
                RenderTexture.active = sky;
                GL.ClearWithSkybox(false, camera);
                shaftMaterial.SetTexture(SkyboxTexture, sky);
                Graphics.Blit(source, shafts, shaftMaterial, kSkyExtractPass);
                RenderTexture.ReleaseTemporary(sky);
            }
            else
                Graphics.Blit(source, shafts, shaftMaterial, kDepthExtractPass);
            DrawEdgeFrame(shafts, edgeClearMaterial);
            radialBlurPasses = Mathf.Clamp(radialBlurPasses, 1, 4);
            float offset = shaftBlurRadius * kStepUnit;
            shaftMaterial.SetVector(BlurRadius, new Vector4(offset, offset, 0f, 0f));
            shaftMaterial.SetVector(LightPosition, lightPosition);
            for (int i = 0; i < radialBlurPasses; i++)
            {
                RenderTexture other = RenderTexture.GetTemporary(w, h, 0);
                Graphics.Blit(shafts, other, shaftMaterial, kRadialPass);
                RenderTexture.ReleaseTemporary(shafts);
                offset = (float)(shaftBlurRadius * ((i * 2.0 + 1.0) * 6.0) / 768.0);
                shaftMaterial.SetVector(BlurRadius, new Vector4(offset, offset, 0f, 0f));
                shafts = RenderTexture.GetTemporary(w, h, 0);
                Graphics.Blit(other, shafts, shaftMaterial, kRadialPass);
                RenderTexture.ReleaseTemporary(other);
                offset = (float)(shaftBlurRadius * ((i * 2.0 + 2.0) * 6.0) / 768.0);
                shaftMaterial.SetVector(BlurRadius, new Vector4(offset, offset, 0f, 0f));
            }
            // A light behind the camera sheds no shafts.
            Vector4 colour = shaftColour;
            shaftMaterial.SetVector(ShaftColour, p.z < 0f ? Vector4.zero : colour * shaftIntensity);
            shaftMaterial.SetTexture(ShaftTexture, shafts);
            Graphics.Blit(source, destination, shaftMaterial, blendVariant == 0 ? kBlendPass : kAddPass);
            RenderTexture.ReleaseTemporary(shafts);
        }
    }
}
