using NorvoEngine;

namespace ImageEffects
{
    // Bloom with lens flares: the bright parts of a quarter-size copy are blurred with a spread that grows
    // every iteration and laid over the image. The high tier downsamples in two steps, accumulates every
    // blur iteration and upsamples through half size; the cheap tier does each once.
    public class TieredBloomEffect : CheckedEffectBase
    {
        public Texture flareMask;
        public Shader flareShader;
        Material flareMaterial = null;
        public Shader blendShader;
        Material blendMaterial = null;
        public Shader blurShader;
        Material blurMaterial = null;
        public Shader brightShader;
        Material brightMaterial = null;
        public int blendMode = 1;
        public int hdrMode = 0; // 0 follows the camera, 1 on, anything else off
        public bool useHdr = false;
        public float blurSpread = 2.5f;
        public int qualityTier = 1; // above 0: the high tier
        public float bloomStrength = 0.5f;
        public float brightnessCutoff = 0.5f;
        public Color thresholdTint = new Color(1f, 1f, 1f, 1f);
        public int bloomBlurPasses = 2; // 1..10
        public int streakBlurPasses = 2;
        public float streakAngle = 0f; // radians
        public int flareStyle = 1;     // 0 tint flares, 1 streaks, anything else both
        public float streakWidth = 2.5f;
        public float flareStrength = 0f;
        public float flareCutoff = 0.3f;
        public float streakSaturation = 0.75f;
        public Color flareTintA = new Color(0.4f, 0.4f, 0.8f, 0.75f);
        public Color flareTintB = new Color(0.4f, 0.8f, 0.8f, 0.75f);
        public Color flareTintC = new Color(0.8f, 0.4f, 0.8f, 0.75f);
        public Color flareTintD = new Color(0.8f, 0.4f, 0f, 0.75f);

        // Passes of the blend shader.
        const int kDownsamplePass = 2;
        const int kQuarterCopyPass = 6;
        const int kAccumulatePass = 10;
        const int kAddPass = 9;
        const int kMaskPass = 3;
        const int kMaskInPlacePass = 7;
        // Passes of the blur shader.
        const int kBlurPass = 4;
        const int kStreakThresholdPass = 2;
        const int kStreakPreparePass = 3;
        const int kStretchPass = 1;

        public override void ScriptBody() { }

        public override bool VerifyResources()
        {
            VerifySupport(false);
            blendMaterial = PrepareMaterial(blendShader, blendMaterial);
            flareMaterial = PrepareMaterial(flareShader, flareMaterial);
            blurMaterial = PrepareMaterial(blurShader, blurMaterial);
            brightMaterial = PrepareMaterial(brightShader, brightMaterial);
            return ReportSupport();
        }

        public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (CopiedUnchanged(source, destination))
                return;
            BloomHdrChoice hdr = BloomHdrChoice.Make(hdrMode, blendMode, source, this, hdrTexturesSupported);
            useHdr = hdr.useHdr;
            int finalPass = hdr.finalPass;
            RenderTextureFormat format = hdr.format;
            int halfW = source.width / 2;
            int halfH = source.height / 2;
            int quarterW = source.width / 4;
            int quarterH = source.height / 4;
            float aspect = (1f * source.width) / (1f * source.height);
            const float texel = BloomProperties.BaseTexel;
            bool high = qualityTier > 0;

            RenderTexture quarterA = RenderTexture.GetTemporary(quarterW, quarterH, 0, format);
            RenderTexture halfDown = RenderTexture.GetTemporary(halfW, halfH, 0, format);
            if (high)
            {
                Graphics.Blit(source, halfDown, blendMaterial, kDownsamplePass);
                RenderTexture q = RenderTexture.GetTemporary(quarterW, quarterH, 0, format);
                Graphics.Blit(halfDown, q, blendMaterial, kDownsamplePass);
                Graphics.Blit(q, quarterA, blendMaterial, kQuarterCopyPass);
                RenderTexture.ReleaseTemporary(q);
            }
            else
            {
                Graphics.Blit(source, halfDown);
                Graphics.Blit(halfDown, quarterA, blendMaterial, kQuarterCopyPass);
            }
            RenderTexture.ReleaseTemporary(halfDown);
            RenderTexture quarterB = RenderTexture.GetTemporary(quarterW, quarterH, 0, format);
            ThresholdPass(brightnessCutoff * thresholdTint, quarterA, quarterB);

            bloomBlurPasses = bloomBlurPasses < 1 ? 1 : (bloomBlurPasses > 10 ? 10 : bloomBlurPasses);
            for (int i = 0; i < bloomBlurPasses; i++)
            {
                float spread = (1f + i * 0.25f) * blurSpread;
                RenderTexture t = RenderTexture.GetTemporary(quarterW, quarterH, 0, format);
                blurMaterial.SetVector(BloomProperties.Offsets, new Vector4(0f, spread * texel, 0f, 0f));
                Graphics.Blit(quarterB, t, blurMaterial, kBlurPass);
                RenderTexture.ReleaseTemporary(quarterB);
                quarterB = t;
                t = RenderTexture.GetTemporary(quarterW, quarterH, 0, format);
                blurMaterial.SetVector(BloomProperties.Offsets, new Vector4((spread / aspect) * texel, 0f, 0f, 0f));
                Graphics.Blit(quarterB, t, blurMaterial, kBlurPass);
                RenderTexture.ReleaseTemporary(quarterB);
                quarterB = t;
                if (!high)
                    continue;
                if (i == 0)
                {
                    Graphics.SetRenderTarget(quarterA);
                    GL.Clear(false, true, Color.black);
                    Graphics.Blit(quarterB, quarterA);
                }
                else
                {
                    quarterA.MarkRestoreExpected();
                    Graphics.Blit(quarterB, quarterA, blendMaterial, kAccumulatePass);
                }
            }
            if (high)
            {
                Graphics.SetRenderTarget(quarterB);
                GL.Clear(false, true, Color.black);
                Graphics.Blit(quarterA, quarterB, blendMaterial, kQuarterCopyPass);
            }

            if (flareStrength > BloomProperties.SmallestNormal)
                DrawFlares(quarterA, quarterB, aspect, high, format);

            blendMaterial.SetFloat(BloomProperties.Strength, bloomStrength);
            blendMaterial.SetTexture(BloomProperties.ColorBuffer, source);
            if (high)
            {
                RenderTexture halfUp = RenderTexture.GetTemporary(halfW, halfH, 0, format);
                Graphics.Blit(quarterB, halfUp);
                Graphics.Blit(halfUp, destination, blendMaterial, finalPass);
                RenderTexture.ReleaseTemporary(halfUp);
            }
            else
                Graphics.Blit(quarterB, destination, blendMaterial, finalPass);
            RenderTexture.ReleaseTemporary(quarterA);
            RenderTexture.ReleaseTemporary(quarterB);
        }

        // The bloom is in quarterB; quarterA is free to work in.
        void DrawFlares(RenderTexture quarterA, RenderTexture quarterB, float aspect, bool high, RenderTextureFormat format)
        {
            const float texel = BloomProperties.BaseTexel;
            RenderTexture flares = RenderTexture.GetTemporary(quarterA.width, quarterA.height, 0, format);
            if (flareStyle == 0)
            {
                ThresholdPass(flareCutoff, quarterB, flares);
                if (high)
                {
                    blurMaterial.SetVector(BloomProperties.Offsets, new Vector4(0f, 1.5f / (1f * quarterA.height), 0f, 0f));
                    Graphics.SetRenderTarget(quarterA);
                    GL.Clear(false, true, Color.black);
                    Graphics.Blit(flares, quarterA, blurMaterial, kBlurPass);
                    blurMaterial.SetVector(BloomProperties.Offsets, new Vector4(1.5f / (1f * quarterA.width), 0f, 0f, 0f));
                    Graphics.SetRenderTarget(flares);
                    GL.Clear(false, true, Color.black);
                    Graphics.Blit(quarterA, flares, blurMaterial, kBlurPass);
                }
                EdgeFade(0.975f, flares, flares);
                CompositeFlares(flares, quarterB);
                RenderTexture.ReleaseTemporary(flares);
                return;
            }
            float ax = 1f * Mathf.Cos(streakAngle);
            float ay = 1f * Mathf.Sin(streakAngle);
            float stretch = (streakWidth * 1f / aspect) * texel;
            blurMaterial.SetVector(BloomProperties.Offsets, new Vector4(ax, ay, 0f, 0f));
            blurMaterial.SetVector(BloomProperties.Threshold, new Vector4(flareCutoff, 1f, 0f, 0f));
            Vector4 tint = flareTintA;
            blurMaterial.SetVector(BloomProperties.Tint, tint * flareTintA.a * flareStrength);
            blurMaterial.SetFloat(BloomProperties.Saturation, streakSaturation);
            // The streaks start from the thresholded bloom, as the tint flares do: a temporary fresh from
            // the pool holds whatever an earlier frame left in it.
            ThresholdPass(flareCutoff, quarterB, flares);
            quarterA.DiscardContents();
            Graphics.Blit(flares, quarterA, blurMaterial, kStreakThresholdPass);
            flares.DiscardContents();
            Graphics.Blit(quarterA, flares, blurMaterial, kStreakPreparePass);
            blurMaterial.SetVector(BloomProperties.Offsets, new Vector4(ax * stretch, ay * stretch, 0f, 0f));
            blurMaterial.SetFloat(BloomProperties.StretchWidth, streakWidth);
            quarterA.DiscardContents();
            Graphics.Blit(flares, quarterA, blurMaterial, kStretchPass);
            blurMaterial.SetFloat(BloomProperties.StretchWidth, streakWidth * 2f);
            flares.DiscardContents();
            Graphics.Blit(quarterA, flares, blurMaterial, kStretchPass);
            blurMaterial.SetFloat(BloomProperties.StretchWidth, streakWidth * 4f);
            quarterA.DiscardContents();
            Graphics.Blit(flares, quarterA, blurMaterial, kStretchPass);
            for (int i = 0; i < streakBlurPasses; i++)
            {
                float s = (streakWidth * 2f / aspect) * texel;
                blurMaterial.SetVector(BloomProperties.Offsets, new Vector4(s * ax, s * ay, 0f, 0f));
                flares.DiscardContents();
                Graphics.Blit(quarterA, flares, blurMaterial, kBlurPass);
                blurMaterial.SetVector(BloomProperties.Offsets, new Vector4(s * ax, s * ay, 0f, 0f));
                quarterA.DiscardContents();
                Graphics.Blit(flares, quarterA, blurMaterial, kBlurPass);
            }
            if (flareStyle != 1)
            {
                EdgeFade(1f, quarterA, flares);
                CompositeFlares(flares, quarterA);
            }
            AccumulateOnto(1f, quarterA, quarterB);
            RenderTexture.ReleaseTemporary(flares);
        }

        public void AccumulateOnto(float strength, RenderTexture from, RenderTexture to)
        {
            blendMaterial.SetFloat(BloomProperties.Strength, strength);
            to.MarkRestoreExpected();
            Graphics.Blit(from, to, blendMaterial, kAddPass);
        }

        public void CompositeFlares(RenderTexture from, RenderTexture to)
        {
            FlareTints.Set(flareMaterial, flareStrength, flareTintA, flareTintB, flareTintC, flareTintD);
            to.MarkRestoreExpected();
            Graphics.Blit(from, to, flareMaterial);
        }

        public void ThresholdPass(float t, RenderTexture from, RenderTexture to)
        {
            brightMaterial.SetVector(BloomProperties.Threshold, new Vector4(t, t, t, t));
            Graphics.Blit(from, to, brightMaterial, 0);
        }

        public void ThresholdPass(Color c, RenderTexture from, RenderTexture to)
        {
            brightMaterial.SetVector(BloomProperties.Threshold, c);
            Graphics.Blit(from, to, brightMaterial, 1);
        }

        public void EdgeFade(float amount, RenderTexture from, RenderTexture to)
        {
            if (flareMask)
            {
                blendMaterial.SetTexture(BloomProperties.ColorBuffer, flareMask);
                to.MarkRestoreExpected();
                if (from == to)
                    Graphics.Blit(null, to, blendMaterial, kMaskInPlacePass);
                else
                    Graphics.Blit(from, to, blendMaterial, kMaskPass);
                return;
            }
            if (from != to)
            {
                Graphics.SetRenderTarget(to);
                GL.Clear(false, true, Color.black);
                Graphics.Blit(from, to);
            }
        }
    }
}
