using NorvoEngine;

namespace ImageEffects
{
    // Blurs a tinted quarter-size copy of the image and lays it over the unchanged image, so that bright
    // parts glow. The settings are clamped into range and stored back every frame.
    public class SoftGlowEffect : MonoBehaviour
    {
        public Shader mergeShader;
        Material mergeMaterial = null;
        public Shader spreadShader;
        Material spreadMaterial = null;
        public Shader shrinkShader;
        Material shrinkMaterial = null;
        public float glowStrength = 1.5f; // 0..10
        public int repeatCount = 3;       // 0..30
        public float tapSpread = 0.7f;    // 0.5..1 texels of growth per pass
        public Color glowTint = new Color(1f, 1f, 1f, 0f);

        // Glow strength above 1 boosts the spread passes; four steps of strength give the whole boost.
        const float kBoostStart = 1f;
        const float kBoostRange = 4f;
        const float kSpreadAlpha = 0.25f;

        public Material GetMergeMaterial()
        {
            if (mergeMaterial == null)
                mergeMaterial = Hidden(mergeShader);
            return mergeMaterial;
        }

        public Material GetSpreadMaterial()
        {
            if (spreadMaterial == null)
                spreadMaterial = Hidden(spreadShader);
            return spreadMaterial;
        }

        public Material GetShrinkMaterial()
        {
            if (shrinkMaterial == null)
                shrinkMaterial = Hidden(shrinkShader);
            return shrinkMaterial;
        }

        static Material Hidden(Shader shader)
        {
            var material = new Material(shader);
            material.hideFlags = HideFlags.HideAndDontSave;
            return material;
        }

        void OnDisable()
        {
            if (mergeMaterial)
                DestroyImmediate(mergeMaterial);
            if (spreadMaterial)
                DestroyImmediate(spreadMaterial);
            if (shrinkMaterial)
                DestroyImmediate(shrinkMaterial);
        }

        void Start()
        {
            if (!SystemInfo.supportsImageEffects)
            {
                enabled = false;
                return;
            }
            if (shrinkShader == null)
            {
                Debug.Log("No downsample shader assigned: the soft glow is disabled.");
                enabled = false;
                return;
            }
            // All three run: each makes its material.
            if (!GetSpreadMaterial().shader.isSupported)
                enabled = false;
            if (!GetMergeMaterial().shader.isSupported)
                enabled = false;
            if (!GetShrinkMaterial().shader.isSupported)
                enabled = false;
        }

        public void TintedDownsample(RenderTexture source, RenderTexture destination)
        {
            GetShrinkMaterial().color = new Color(glowTint.r, glowTint.g, glowTint.b, glowTint.a / 4f);
            Graphics.Blit(source, destination, GetShrinkMaterial());
        }

        public void TapPass(RenderTexture source, RenderTexture destination, int pass)
        {
            float d = 0.5f + pass * tapSpread;
            Graphics.BlitMultiTap(source, destination, GetSpreadMaterial(), new Vector2(d, d), new Vector2(-d, d),
                                  new Vector2(d, -d), new Vector2(-d, -d));
        }

        public void CompositeGlow(RenderTexture source, RenderTexture destination)
        {
            GetMergeMaterial().color = new Color(1f, 1f, 1f, Mathf.Clamp01(glowStrength));
            Graphics.Blit(source, destination, GetMergeMaterial());
        }

        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            glowStrength = Mathf.Clamp(glowStrength, 0f, 10f);
            repeatCount = Mathf.Clamp(repeatCount, 0, 30);
            tapSpread = Mathf.Clamp(tapSpread, 0.5f, 1f);
            int w = source.width / 4;
            int h = source.height / 4;
            RenderTexture glow = RenderTexture.GetTemporary(w, h, 0);
            TintedDownsample(source, glow);
            float boost = Mathf.Clamp01((glowStrength - kBoostStart) / kBoostRange);
            GetSpreadMaterial().color = new Color(1f, 1f, 1f, kSpreadAlpha + boost);
            for (int i = 0; i < repeatCount; i++)
            {
                RenderTexture next = RenderTexture.GetTemporary(w, h, 0);
                TapPass(glow, next, i);
                RenderTexture.ReleaseTemporary(glow);
                glow = next;
            }
            Graphics.Blit(source, destination);
            CompositeGlow(glow, destination);
            RenderTexture.ReleaseTemporary(glow);
        }
    }
}
