using NorvoEngine;

namespace ImageEffects
{
    // Blurs the image by widening four-tap passes on a quarter-size copy and shows the blurred copy.
    public class TapBlurEffect : MonoBehaviour
    {
        public Shader shader;
        public int repeatCount = 3;
        public float tapSpread = 0.6f; // texels of growth per pass

        // Shared by every tap blur, made from the shader of the first that asks.
        static Material sharedMaterial = null;

        public Material material
        {
            get
            {
                if (sharedMaterial == null)
                {
                    sharedMaterial = new Material(shader);
                    sharedMaterial.hideFlags = HideFlags.DontSave;
                }
                return sharedMaterial;
            }
        }

        void OnDisable()
        {
            // The static field keeps the destroyed material, which equals null: the next use makes one.
            if (sharedMaterial)
                DestroyImmediate(sharedMaterial);
        }

        void Start()
        {
            if (!SystemInfo.supportsImageEffects)
            {
                enabled = false;
                return;
            }
            if (!shader || !material.shader.isSupported)
                enabled = false;
        }

        public void QuarterDownsample(RenderTexture source, RenderTexture destination)
        {
            Graphics.BlitMultiTap(source, destination, material, new Vector2(-1f, -1f), new Vector2(-1f, 1f),
                                  new Vector2(1f, 1f), new Vector2(1f, -1f));
        }

        public void TapPass(RenderTexture source, RenderTexture destination, int pass)
        {
            float d = 0.5f + pass * tapSpread;
            Graphics.BlitMultiTap(source, destination, material, new Vector2(-d, -d), new Vector2(-d, d), new Vector2(d, d),
                                  new Vector2(d, -d));
        }

        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            int w = source.width / 4;
            int h = source.height / 4;
            RenderTexture blurred = RenderTexture.GetTemporary(w, h, 0);
            QuarterDownsample(source, blurred);
            // At most two temporaries at once: each pass returns the one it read.
            for (int i = 0; i < repeatCount; i++)
            {
                RenderTexture next = RenderTexture.GetTemporary(w, h, 0);
                TapPass(blurred, next, i);
                RenderTexture.ReleaseTemporary(blurred);
                blurred = next;
            }
            Graphics.Blit(blurred, destination);
            RenderTexture.ReleaseTemporary(blurred);
        }
    }
}
