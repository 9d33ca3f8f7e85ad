using NorvoEngine;

namespace ImageEffects
{
    // Measures the image, halves the measurement down to one pixel, lets a one-pixel history follow it
    // over time and draws the image through a material that reads the history.
    public class ImageAdaptationEffect : MonoBehaviour
    {
        RenderTexture[] historyTextures = new RenderTexture[2];
        public Shader measureShader;
        Material measureMaterial = null;
        public Shader halveShader;
        Material halveMaterial = null;
        public Shader blendShader;
        Material blendMaterial = null;
        public Shader outputShader;
        Material outputMaterial = null;
        public float adaptRate = 0.02f;
        public float lowerLimit = 0.2f;
        public float upperLimit = 0.6f;
        int historyIndex = 0; // the history slot written last

        // The rate is what one frame blends at 30 frames a second.
        const float kReferenceFrameRate = 30f;
        const float kLowestBlend = 0.01f;

        const string kHistoryTexture = "_HistoryTex";
        const string kMeasureTexture = "_MeasureTex";
        const string kAdaptParameters = "_AdaptParams";

        public Material GetMeasureMaterial() { return Hidden(measureShader, ref measureMaterial); }
        public Material GetHalveMaterial() { return Hidden(halveShader, ref halveMaterial); }
        public Material GetBlendMaterial() { return Hidden(blendShader, ref blendMaterial); }
        public Material GetOutputMaterial() { return Hidden(outputShader, ref outputMaterial); }

        static Material Hidden(Shader shader, ref Material material)
        {
            if (material == null)
            {
                material = new Material(shader);
                material.hideFlags = HideFlags.HideAndDontSave;
            }
            return material;
        }

        void Start()
        {
            if (!SystemInfo.supportsImageEffects)
            {
                enabled = false;
                return;
            }
            // An unassigned shader counts as unsupported rather than failing the check.
            if (!Supported(blendShader) || !Supported(outputShader) || !Supported(measureShader) || !Supported(halveShader))
                enabled = false;
        }

        static bool Supported(Shader shader) { return shader && shader.isSupported; }

        void OnEnable()
        {
            for (int i = 0; i < 2; i++)
            {
                if (!historyTextures[i])
                {
                    historyTextures[i] = new RenderTexture(1, 1, 0);
                    historyTextures[i].hideFlags = HideFlags.HideAndDontSave;
                }
            }
        }

        void OnDisable()
        {
            for (int i = 0; i < 2; i++)
            {
                DestroyImmediate(historyTextures[i]);
                historyTextures[i] = null;
            }
            if (measureMaterial)
                DestroyImmediate(measureMaterial);
            if (halveMaterial)
                DestroyImmediate(halveMaterial);
            if (blendMaterial)
                DestroyImmediate(blendMaterial);
            if (outputMaterial)
                DestroyImmediate(outputMaterial);
        }

        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            RenderTexture reduced = RenderTexture.GetTemporary(source.width, source.height);
            Graphics.Blit(source, reduced, GetMeasureMaterial());
            while (reduced.width > 1 || reduced.height > 1)
            {
                int w = Mathf.Max(reduced.width / 2, 1);
                int h = Mathf.Max(reduced.height / 2, 1);
                RenderTexture half = RenderTexture.GetTemporary(w, h);
                Graphics.Blit(reduced, half, GetHalveMaterial());
                RenderTexture.ReleaseTemporary(reduced);
                reduced = half;
            }
            AdaptHistory(reduced);
            GetOutputMaterial().SetTexture(kHistoryTexture, historyTextures[historyIndex]);
            Graphics.Blit(source, destination, GetOutputMaterial());
            RenderTexture.ReleaseTemporary(reduced);
        }

        // Blends the one-pixel measurement into the other history slot, reading the one written last.
        public void AdaptHistory(RenderTexture measured)
        {
            int previous = historyIndex;
            historyIndex = (historyIndex + 1) % 2;
            float f = 1f - Mathf.Pow(1f - adaptRate, kReferenceFrameRate * Time.deltaTime);
            f = Mathf.Clamp(f, kLowestBlend, 1f);
            GetBlendMaterial().SetTexture(kMeasureTexture, measured);
            GetBlendMaterial().SetVector(kAdaptParameters, new Vector4(f, lowerLimit, upperLimit, 0f));
            Graphics.SetRenderTarget(historyTextures[historyIndex]);
            GL.Clear(false, true, Color.black);
            Graphics.Blit(historyTextures[previous], historyTextures[historyIndex], GetBlendMaterial());
        }
    }
}
