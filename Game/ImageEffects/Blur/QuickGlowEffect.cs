using NorvoEngine;

namespace ImageEffects
{
    // A quick glow: the bright parts extracted into a reduced target, blurred with a few separable rounds
    // and added back over the image.
    public class QuickGlowEffect : CheckedEffectBase
    {
        public Shader glowShader;
        Material glowMaterial = null;
        public float glowThreshold = 0.25f;
        public float glowIntensity = 0.75f;
        public float glowBlurSize = 1f;
        public int glowResolution = 0;    // 0: a quarter-size target with half steps; else half size, full steps
        public int glowBlurIterations = 1;
        public int glowBlurVariant = 0;   // 0: blur passes 2 and 3; else 4 and 5

        public const string Parameter = "_Parameter";
        public const string GlowTexture = "_Bloom";
        const int kCompositePass = 0;
        const int kExtractPass = 1;

        public override void ScriptBody() { }

        public override bool VerifyResources()
        {
            VerifySupport(false);
            glowMaterial = PrepareMaterial(glowShader, glowMaterial);
            return ReportSupport();
        }

        public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (CopiedUnchanged(source, destination))
                return;
            int divisor = glowResolution == 0 ? 4 : 2;
            float stepFactor = glowResolution == 0 ? 0.5f : 1f;
            glowMaterial.SetVector(Parameter, new Vector4(glowBlurSize * stepFactor, 0f, glowThreshold, glowIntensity));
            source.filterMode = FilterMode.Bilinear;
            int w = source.width / divisor;
            int h = source.height / divisor;
            RenderTexture glow = Temporary(w, h, source.format);
            Graphics.Blit(source, glow, glowMaterial, kExtractPass);
            int first = glowBlurVariant == 0 ? 2 : 4;
            for (int i = 0; i < glowBlurIterations; i++)
            {
                glowMaterial.SetVector(Parameter,
                                       new Vector4(glowBlurSize * stepFactor + i * 1f, 0f, glowThreshold, glowIntensity));
                RenderTexture next = Temporary(w, h, source.format);
                Graphics.Blit(glow, next, glowMaterial, first);
                RenderTexture.ReleaseTemporary(glow);
                glow = next;
                next = Temporary(w, h, source.format);
                Graphics.Blit(glow, next, glowMaterial, first + 1);
                RenderTexture.ReleaseTemporary(glow);
                glow = next;
            }
            glowMaterial.SetTexture(GlowTexture, glow);
            Graphics.Blit(source, destination, glowMaterial, kCompositePass);
            RenderTexture.ReleaseTemporary(glow);
        }

        static RenderTexture Temporary(int width, int height, RenderTextureFormat format)
        {
            RenderTexture rt = RenderTexture.GetTemporary(width, height, 0, format);
            rt.filterMode = FilterMode.Bilinear;
            return rt;
        }

        public virtual void OnDisable()
        {
            if (glowMaterial)
                DestroyImmediate(glowMaterial);
        }
    }
}
