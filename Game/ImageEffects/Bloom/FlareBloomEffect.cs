using NorvoEngine;

namespace ImageEffects
{
    // The second bloom: three fixed quarter-size buffers passed back and forth, a blur whose spread grows
    // by half a step per iteration, the source alpha as a bloom mask and lens flares behind a switch.
    // Every buffer is marked discardable right after its last read.
    public class FlareBloomEffect : CheckedEffectBase
    {
        public Texture flareMask;
        public Shader flareShader;
        Material flareMaterial = null;
        public Shader edgeFadeShader;
        Material edgeFadeMaterial = null;
        public Shader blurShader;
        Material blurMaterial = null;
        public Shader addShader;
        Material addMaterial = null;
        public Shader blendShader;
        Material blendMaterial = null;
        public Shader streakShader;
        Material streakMaterial = null;
        public Shader brightShader;
        Material brightMaterial = null;
        public int blendMode = 1;
        public int hdrMode = 0; // 0 follows the camera, 1 on, anything else off
        public bool useHdr = false;
        public float blurSpread = 1.5f;
        public float alphaMask = 0.5f;
        public float bloomStrength = 1f;
        public float brightnessCutoff = 0.5f;
        public int bloomBlurPasses = 2; // at least 1
        public bool flaresEnabled = false;
        public int streakBlurPasses = 2;
        public int flareStyle = 1; // 0 tint flares, 1 streaks, anything else both
        public float streakWidth = 3.5f;
        public float flareStrength = 1f;
        public float flareCutoff = 0.3f;
        public Color flareTintA = new Color(0.4f, 0.4f, 0.8f, 0.75f);
        public Color flareTintB = new Color(0.4f, 0.8f, 0.8f, 0.75f);
        public Color flareTintC = new Color(0.8f, 0.4f, 0.8f, 0.75f);
        public Color flareTintD = new Color(0.8f, 0.4f, 0f, 0.75f);

        // Passes of the blend and streak shaders.
        const int kDownsamplePass = 2;
        const int kMaskPass = 3;
        const int kStretchPass = 1;
        const int kStreakThresholdPass = 2;
        const int kStreakPreparePass = 3;

        public override void ScriptBody() { }

        public override bool VerifyResources()
        {
            VerifySupport(false);
            blendMaterial = PrepareMaterial(blendShader, blendMaterial);
            flareMaterial = PrepareMaterial(flareShader, flareMaterial);
            edgeFadeMaterial = PrepareMaterial(edgeFadeShader, edgeFadeMaterial);
            blurMaterial = PrepareMaterial(blurShader, blurMaterial);
            addMaterial = PrepareMaterial(addShader, addMaterial);
            streakMaterial = PrepareMaterial(streakShader, streakMaterial);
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
            RenderTexture half = RenderTexture.GetTemporary(source.width / 2, source.height / 2, 0, format);
            RenderTexture a = RenderTexture.GetTemporary(source.width / 4, source.height / 4, 0, format);
            RenderTexture b = RenderTexture.GetTemporary(source.width / 4, source.height / 4, 0, format);
            RenderTexture c = RenderTexture.GetTemporary(source.width / 4, source.height / 4, 0, format);
            float aspect = (1f * source.width) / (1f * source.height);
            const float texel = BloomProperties.BaseTexel;

            Graphics.Blit(source, half, blendMaterial, kDownsamplePass);
            Graphics.Blit(half, a, blendMaterial, kDownsamplePass);
            RenderTexture.ReleaseTemporary(half);
            ThresholdPass(brightnessCutoff, alphaMask, a, b);
            a.DiscardContents();

            if (bloomBlurPasses < 1)
                bloomBlurPasses = 1;
            bool streaks = flaresEnabled && flareStyle != 0;
            for (int i = 0; i < bloomBlurPasses; i++)
            {
                float spread = (1f + i * 0.5f) * blurSpread;
                blurMaterial.SetVector(BloomProperties.Offsets, new Vector4(0f, spread * texel, 0f, 0f));
                RenderTexture input = i == 0 ? b : a;
                Graphics.Blit(input, c, blurMaterial);
                input.DiscardContents();
                blurMaterial.SetVector(BloomProperties.Offsets, new Vector4((spread / aspect) * texel, 0f, 0f, 0f));
                Graphics.Blit(c, a, blurMaterial);
                // The streaks start from the last vertical blur: it is kept for them.
                if (!(streaks && i == bloomBlurPasses - 1))
                    c.DiscardContents();
            }

            if (flaresEnabled)
            {
                if (flareStyle == 0)
                    DrawTintFlares(a, b, c);
                else
                    DrawStreaks(a, b, c, aspect);
            }

            blendMaterial.SetFloat(BloomProperties.Strength, bloomStrength);
            blendMaterial.SetTexture(BloomProperties.ColorBuffer, source);
            Graphics.Blit(a, destination, blendMaterial, finalPass);
            RenderTexture.ReleaseTemporary(a);
            RenderTexture.ReleaseTemporary(b);
            RenderTexture.ReleaseTemporary(c);
        }

        // The bloom in a is replaced by its flares: the composite draws over a, so a is not discarded.
        void DrawTintFlares(RenderTexture a, RenderTexture b, RenderTexture c)
        {
            ThresholdPass(flareCutoff, 0f, a, c);
            EdgeFade(0.975f, c, b);
            c.DiscardContents();
            CompositeFlares(b, a);
            b.DiscardContents();
        }

        void DrawStreaks(RenderTexture a, RenderTexture b, RenderTexture c, float aspect)
        {
            const float texel = BloomProperties.BaseTexel;
            streakMaterial.SetVector(BloomProperties.Threshold, new Vector4(flareCutoff, 1f / (1f - flareCutoff), 0f, 0f));
            Vector4 tint = flareTintA;
            streakMaterial.SetVector(BloomProperties.Tint, tint * flareTintA.a * flareStrength);
            Graphics.Blit(c, b, streakMaterial, kStreakThresholdPass);
            c.DiscardContents();
            Graphics.Blit(b, c, streakMaterial, kStreakPreparePass);
            b.DiscardContents();
            streakMaterial.SetVector(BloomProperties.Offsets, new Vector4((blurSpread * 1f / aspect) * texel, 0f, 0f, 0f));
            streakMaterial.SetFloat(BloomProperties.StretchWidth, streakWidth);
            Graphics.Blit(c, b, streakMaterial, kStretchPass);
            c.DiscardContents();
            streakMaterial.SetFloat(BloomProperties.StretchWidth, streakWidth * 2f);
            Graphics.Blit(b, c, streakMaterial, kStretchPass);
            b.DiscardContents();
            streakMaterial.SetFloat(BloomProperties.StretchWidth, streakWidth * 4f);
            Graphics.Blit(c, b, streakMaterial, kStretchPass);
            c.DiscardContents();
            for (int i = 0; i < streakBlurPasses; i++)
            {
                var offsets = new Vector4((streakWidth * 2f / aspect) * texel, 0f, 0f, 0f);
                blurMaterial.SetVector(BloomProperties.Offsets, offsets);
                Graphics.Blit(b, c, blurMaterial);
                b.DiscardContents();
                blurMaterial.SetVector(BloomProperties.Offsets, offsets);
                Graphics.Blit(c, b, blurMaterial);
                c.DiscardContents();
            }
            if (flareStyle != 1)
            {
                EdgeFade(1f, b, c);
                b.DiscardContents();
                CompositeFlares(c, b);
                c.DiscardContents();
            }
            AccumulateOnto(1f, b, a);
            b.DiscardContents();
        }

        public void AccumulateOnto(float strength, RenderTexture from, RenderTexture to)
        {
            addMaterial.SetFloat(BloomProperties.Strength, strength);
            Graphics.Blit(from, to, addMaterial);
        }

        public void CompositeFlares(RenderTexture from, RenderTexture to)
        {
            FlareTints.Set(flareMaterial, flareStrength, flareTintA, flareTintB, flareTintC, flareTintD);
            Graphics.Blit(from, to, flareMaterial);
        }

        public void ThresholdPass(float t, float maskWeight, RenderTexture from, RenderTexture to)
        {
            // Outside HDR the part above the threshold is stretched back over 0..1.
            brightMaterial.SetVector(BloomProperties.Threshold, new Vector4(t, useHdr ? 1f : 1f / (1f - t), 0f, 0f));
            brightMaterial.SetFloat(BloomProperties.AlphaMask, maskWeight);
            Graphics.Blit(from, to, brightMaterial);
        }

        public void EdgeFade(float amount, RenderTexture from, RenderTexture to)
        {
            if (flareMask)
            {
                blendMaterial.SetTexture(BloomProperties.ColorBuffer, flareMask);
                Graphics.Blit(from, to, blendMaterial, kMaskPass);
                return;
            }
            edgeFadeMaterial.SetFloat(BloomProperties.FadeAmount, amount);
            Graphics.Blit(from, to, edgeFadeMaterial);
        }
    }
}
