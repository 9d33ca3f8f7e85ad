using NorvoEngine;

namespace ImageEffects
{
    // Blends each new frame into a full-size history of past frames, so that moving things leave trails.
    public class FrameAccumulationEffect : ShaderEffectBase
    {
        RenderTexture historyTexture = null;
        public float trailAmount = 0.8f; // 0..0.92; the material blends the new frame by 1 - trailAmount
        public bool softenHistory = false;

        // Above this the history would never let go of an image.
        const float kMostTrail = 0.92f;
        const string kHistoryTexture = "_HistoryTex";
        const string kBlendWeight = "_BlendWeight";

        public override void Start()
        {
            if (!SystemInfo.supportsRenderTextures)
            {
                enabled = false;
                return;
            }
            base.Start();
        }

        public override void OnDisable()
        {
            base.OnDisable();
            // The field keeps the destroyed texture, which equals null: the next frame makes a new one.
            DestroyImmediate(historyTexture);
        }

        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (historyTexture == null || historyTexture.width != source.width || historyTexture.height != source.height)
            {
                DestroyImmediate(historyTexture);
                historyTexture = new RenderTexture(source.width, source.height, 0);
                historyTexture.hideFlags = HideFlags.HideAndDontSave;
                Graphics.Blit(source, historyTexture);
            }
            if (softenHistory)
            {
                RenderTexture quarter = RenderTexture.GetTemporary(source.width / 4, source.height / 4, 0);
                historyTexture.MarkRestoreExpected();
                Graphics.Blit(historyTexture, quarter);
                Graphics.Blit(quarter, historyTexture);
                RenderTexture.ReleaseTemporary(quarter);
            }
            trailAmount = Mathf.Clamp(trailAmount, 0f, kMostTrail);
            material.SetTexture(kHistoryTexture, historyTexture);
            material.SetFloat(kBlendWeight, 1f - trailAmount);
            historyTexture.MarkRestoreExpected();
            Graphics.Blit(source, historyTexture, material);
            Graphics.Blit(historyTexture, destination);
        }
    }
}
