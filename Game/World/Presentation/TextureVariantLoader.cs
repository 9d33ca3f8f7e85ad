using System;
using NorvoEngine;
using Object = NorvoEngine.Object;

namespace World
{
    // Once, at start: swaps its renderer's texture for the variant that suits the screen's pixel count
    // (2x or 4x; 1x keeps it) and removes itself. A variant that cannot be loaded keeps the texture.
    public class TextureVariantLoader : MonoBehaviour
    {
        public const string kFolder = "Textures/";
        public const string kSuffix2x = "@2x";
        public const string kSuffix4x = "@4x";
        public const int kPixels2x = 593920;
        public const int kPixels4x = 3145728;

        void Start() { Load(); }

        public static int GetTextureScale() { return TextureScaleFor((long)Screen.width * Screen.height); }

        public static int TextureScaleFor(long pixels)
        {
            if (pixels < kPixels2x)
                return 1;
            return pixels >= kPixels4x ? 4 : 2;
        }

        public void Load()
        {
            Renderer drawn = GetComponent<Renderer>();
            Material shared = drawn ? drawn.sharedMaterial : null;
            Texture original = shared ? shared.mainTexture : null;
            if (!drawn)
                Debug.Log("TextureVariantLoader: no renderer on " + name);
            else if (!shared)
                Debug.Log("TextureVariantLoader: no material on " + name);
            else if (!original)
                Debug.Log("TextureVariantLoader: no texture on " + name);
            else
                LoadVariant(drawn, shared, original);
            Destroy(this);
        }

        void LoadVariant(Renderer drawn, Material shared, Texture original)
        {
            string baseName = original.name.Replace(kSuffix2x, "").Replace(kSuffix4x, "");
            try
            {
                int scale = GetTextureScale();
                if (scale == 1)
                    return;
                string path = kFolder + baseName + (scale == 4 ? kSuffix4x : kSuffix2x);
                var variant = Resources.Load(path) as Texture;
                if (!variant)
                    throw new InvalidOperationException("no texture at " + path);
                shared.mainTexture = variant;
                drawn.material.mainTexture = variant;
                if (original.name != shared.mainTexture.name)
                    Resources.UnloadAsset(original);
            }
            catch (Exception error)
            {
                Debug.Log("TextureVariantLoader: could not load a variant of " + baseName + ": " + error.Message);
            }
        }
    }
}
