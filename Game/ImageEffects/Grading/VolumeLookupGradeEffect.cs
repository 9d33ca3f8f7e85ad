using NorvoEngine;

namespace ImageEffects
{
    // Grades the image through a colour lookup volume indexed by the input colour: the 16-cubed identity
    // until a strip texture, whose slices lie side by side, is converted into one.
    public class VolumeLookupGradeEffect : CheckedEffectBase
    {
        public Shader lookupShader;
        Material lookupMaterial = null;
        Texture3D lookupVolume = null; // owned: destroyed with the effect
        public string sourceName = "";

        public const string Scale = "_Scale";
        public const string Offset = "_Offset";
        public const string Volume = "_ClutTex";
        const int kIdentitySize = 16;
        const int kRgbaFormat = 5;
        const int kLinearPass = 1;

        public override void ScriptBody() { }

        public override bool VerifyResources()
        {
            VerifySupport(false);
            lookupMaterial = PrepareMaterial(lookupShader, lookupMaterial);
            // Without volume textures the effect stays on and copies every frame.
            if (!effectSupported || !SystemInfo.supports3DTextures)
                WarnAutoDisabled();
            return effectSupported;
        }

        public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (!VerifyResources() || !SystemInfo.supports3DTextures)
            {
                Graphics.Blit(source, destination);
                return;
            }
            if (lookupVolume == null)
                SetIdentityVolume();
            int n = lookupVolume.width;
            lookupVolume.wrapMode = TextureWrapMode.Clamp;
            // Texel centres: the input's 0..1 reaches from the first slice's middle to the last's.
            lookupMaterial.SetFloat(Scale, (float)((n - 1) / (1.0 * n)));
            lookupMaterial.SetFloat(Offset, (float)(1.0 / (2.0 * n)));
            lookupMaterial.SetTexture(Volume, lookupVolume);
            int pass = (int)QualitySettings.activeColorSpace == 1 ? kLinearPass : 0;
            Graphics.Blit(source, destination, lookupMaterial, pass);
        }

        public virtual void ConvertStrip(Texture2D strip, string name)
        {
            if (!strip)
            {
                Debug.LogError("Making the colour lookup volume failed: there is no strip texture.");
                return;
            }
            int n = strip.height;
            if (!IsValidStrip(strip))
            {
                Debug.LogWarning("The texture " + strip.name + " cannot be a colour lookup volume: it must be as wide as its height squared.");
                sourceName = "";
                return;
            }
            Color[] src = strip.GetPixels();
            var dst = new Color[src.Length];
            // Volume row j comes from strip row n - 1 - j: the strip is read from the top down.
            for (int i = 0; i < n; i++)
                for (int j = 0; j < n; j++)
                    for (int k = 0; k < n; k++)
                        dst[i + j * n + k * n * n] = src[k * n + i + (n - 1 - j) * n * n];
            ReplaceVolume(n, dst);
            sourceName = name;
        }

        // A strip for edge n is n squared texels wide: anything else would read past or short of a row.
        public virtual bool IsValidStrip(Texture2D strip)
        {
            if (!strip)
                return false;
            int n = strip.height;
            return n == Mathf.FloorToInt(Mathf.Sqrt(strip.width)) && strip.width == n * n;
        }

        public virtual void SetIdentityVolume()
        {
            const int n = kIdentitySize;
            var colours = new Color[n * n * n];
            float step = (float)(1.0 / (1.0 * n - 1.0));
            for (int i = 0; i < n; i++)
                for (int j = 0; j < n; j++)
                    for (int k = 0; k < n; k++)
                        colours[i + n * j + n * n * k] = new Color(i * step, j * step, k * step, 1f);
            ReplaceVolume(n, colours);
            sourceName = "";
        }

        void ReplaceVolume(int n, Color[] colours)
        {
            if (lookupVolume)
                DestroyImmediate(lookupVolume);
            lookupVolume = new Texture3D(n, n, n, (TextureFormat)kRgbaFormat, false);
            lookupVolume.SetPixels(colours);
            lookupVolume.Apply();
        }

        public virtual void OnDestroy()
        {
            if (lookupVolume)
                DestroyImmediate(lookupVolume);
            lookupVolume = null;
        }

        public virtual void OnDisable()
        {
            if (lookupMaterial)
            {
                DestroyImmediate(lookupMaterial);
                lookupMaterial = null;
            }
        }
    }
}
