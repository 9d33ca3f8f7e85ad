using NorvoEngine;

namespace ImageEffects
{
    // Maps a high-dynamic-range image into the displayable range: five direct mappings of one pass each,
    // and two adaptive ones that measure the image's luminance by repeated halving and let a one-pixel
    // target follow that measure from frame to frame.
    public class HdrToneMapEffect : CheckedEffectBase
    {
        public AnimationCurve responseCurve;
        Texture2D curveTexture = null;
        public Shader toneShader;
        Material toneMaterial = null;
        RenderTexture adaptedLuminance = null;
        public int mapping = 3;
        public int luminanceTextureSize = 256; // at least 2
        public float exposure = 1.5f;           // at least 0.001
        public float midToneLevel = 0.4f;       // at least 0.001
        public float whitePoint = 2f;           // sent squared
        public float adaptationRate = 1.5f;     // at least 0.001
        public int luminanceFormat = 2;

        public const string RangeScale = "_RangeScale";
        public const string CurveTexture = "_Curve";
        public const string Exposure = "_ExposureAdjustment";
        public const string AdaptationRate = "_AdaptionSpeed";
        public const string MidToneWhite = "_HdrParams";
        public const string AdaptedLuminance = "_SmallTex";

        const float kSmallest = 0.001f;
        const int kRgbaFormat = 5;
        const int kRgHalfFormat = 13;
        const int kHalfFloatFormat = 2;
        // Passes of the tone shader.
        const int kMeasurePass = 1;
        const int kAdaptPass = 2;
        const int kFirstAdaptPass = 3;
        const int kReducePass = 9;
        static readonly int[] kDirectPasses = {6, 4, 5, 8, 7};
        const int kAdaptivePass = 0;
        const int kAdaptiveReducedPass = 10;
        // The single-precision value nearest 1/255: 255 steps of it land on 1.0 exactly.
        const float kColumnStep = 0.003921568859368563f;

        public override void ScriptBody() { }

        public override bool VerifyResources()
        {
            VerifySupport(false, true);
            toneMaterial = PrepareMaterial(toneShader, toneMaterial);
            if (!curveTexture && mapping == 1)
            {
                curveTexture = new Texture2D(256, 1, (TextureFormat)kRgbaFormat, false, true);
                curveTexture.filterMode = FilterMode.Bilinear;
                curveTexture.wrapMode = TextureWrapMode.Clamp;
                curveTexture.hideFlags = HideFlags.DontSave;
            }
            return ReportSupport();
        }

        public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (CopiedUnchanged(source, destination))
                return;
            exposure = AtLeastSmallest(exposure);
            if (mapping == 1)
            {
                toneMaterial.SetFloat(RangeScale, SampleResponseCurve());
                toneMaterial.SetTexture(CurveTexture, curveTexture);
                Graphics.Blit(source, destination, toneMaterial, kDirectPasses[1]);
                return;
            }
            if (mapping == 0 || mapping == 2 || mapping == 3 || mapping == 4)
            {
                toneMaterial.SetFloat(Exposure, mapping == 4 ? 0.5f * exposure : exposure);
                Graphics.Blit(source, destination, toneMaterial, kDirectPasses[mapping]);
                return;
            }
            RenderAdaptive(source, destination);
        }

        void RenderAdaptive(RenderTexture source, RenderTexture destination)
        {
            bool fresh = EnsureAdaptationTarget();
            // Below 2 the halving would have no level to measure into.
            int size = Mathf.Max(2, luminanceTextureSize);
            var format = (RenderTextureFormat)luminanceFormat;
            RenderTexture square = RenderTexture.GetTemporary(size, size, 0, format);
            Graphics.Blit(source, square);
            int levels = (int)Mathf.Log(square.width * 1f, 2f);
            var level = new RenderTexture[levels];
            for (int k = 0, d = 2; k < levels; k++, d *= 2)
                level[k] = RenderTexture.GetTemporary(square.width / d, square.width / d, 0, format);
            RenderTexture measured = level[levels - 1];
            Graphics.Blit(square, level[0], toneMaterial, kMeasurePass);
            if (mapping == 5 || mapping == 6)
                for (int k = 0; k < levels - 1; k++)
                {
                    if (mapping == 6)
                        Graphics.Blit(level[k], level[k + 1], toneMaterial, kReducePass);
                    else
                        Graphics.Blit(level[k], level[k + 1]);
                }
            adaptationRate = AtLeastSmallest(adaptationRate);
            toneMaterial.SetFloat(AdaptationRate, adaptationRate);
            adaptedLuminance.MarkRestoreExpected();
            Graphics.Blit(measured, adaptedLuminance, toneMaterial, fresh ? kFirstAdaptPass : kAdaptPass);
            midToneLevel = AtLeastSmallest(midToneLevel);
            toneMaterial.SetVector(MidToneWhite, new Vector4(midToneLevel, midToneLevel, midToneLevel, whitePoint * whitePoint));
            toneMaterial.SetTexture(AdaptedLuminance, adaptedLuminance);
            if (mapping == 5)
                Graphics.Blit(source, destination, toneMaterial, kAdaptivePass);
            else if (mapping == 6)
                Graphics.Blit(source, destination, toneMaterial, kAdaptiveReducedPass);
            else
            {
                Debug.LogError("The tone map found no valid adaptive mapping: the image is copied unchanged.");
                Graphics.Blit(source, destination);
            }
            for (int k = 0; k < levels; k++)
                RenderTexture.ReleaseTemporary(level[k]);
            RenderTexture.ReleaseTemporary(square);
        }

        // Written so that not-a-number fails the test too.
        static float AtLeastSmallest(float value) { return value >= kSmallest ? value : kSmallest; }

        public virtual bool EnsureAdaptationTarget()
        {
            if (adaptedLuminance)
                return false;
            luminanceFormat = SystemInfo.SupportsRenderTextureFormat(kRgHalfFormat) ? kRgHalfFormat
                                                                                                            : kHalfFloatFormat;
            adaptedLuminance = new RenderTexture(1, 1, 0, (RenderTextureFormat)luminanceFormat);
            adaptedLuminance.hideFlags = HideFlags.DontSave;
            return true;
        }

        public virtual void OnDisable()
        {
            if (adaptedLuminance)
            {
                DestroyImmediate(adaptedLuminance);
                adaptedLuminance = null;
            }
            if (toneMaterial)
            {
                DestroyImmediate(toneMaterial);
                toneMaterial = null;
            }
            if (curveTexture)
            {
                DestroyImmediate(curveTexture);
                curveTexture = null;
            }
        }

        public virtual float SampleResponseCurve()
        {
            float range = 1f;
            if (responseCurve == null || responseCurve.keys.Length < 1)
                responseCurve = new AnimationCurve(new Keyframe(0f, 0f), new Keyframe(2f, 1f));
            if (responseCurve != null)
            {
                if (responseCurve.length != 0)
                    range = responseCurve[responseCurve.length - 1].time;
                for (float i = 0f; i <= 1f; i = (float)((double)i + kColumnStep))
                {
                    float c = responseCurve.Evaluate(i * 1f * range);
                    curveTexture.SetPixel((int)Mathf.Floor(i * 255f), 0, new Color(c, c, c, 1f));
                }
                curveTexture.Apply();
            }
            return 1f / range;
        }
    }
}
