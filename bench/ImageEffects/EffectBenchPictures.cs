// What the image effect benchmarks' loops share to compare their effect's picture with a plain GLES
// program's: the camera image both start from, the camera depth they read and the reading of a finished picture.
using NorvoEngine;

namespace NorvoBench
{
    public static class EffectBenchPictures
    {
        // Red across, green up and a checker of bright and dark blue squares of 40 pixels, bottom row first
        // (the plain programs make the same).
        public static Texture2D TestImage(int width, int height)
        {
            var image = new Texture2D(width, height, TextureFormat.RGBA32, false);
            var pixels = new Color32[width * height];
            for (int y = 0; y < height; y++)
                for (int x = 0; x < width; x++)
                    pixels[y * width + x] = new Color32((byte)(x * 255 / (width - 1)), (byte)(y * 255 / (height - 1)),
                                                       (byte)((x / 40 + y / 40) % 2 == 1 ? 230 : 40), 255);
            image.SetPixels32(pixels);
            image.Apply(false);
            return image;
        }

        // The depth a camera that drew nothing leaves, every texel at the far plane, point-sampled as a camera's
        // own depth texture is, set as the cameras' depth texture for the effects to read.
        public static void FarDepth(int width, int height)
        {
            var depth = new RenderTexture(width, height, 24, RenderTextureFormat.Depth);
            depth.filterMode = FilterMode.Point;
            RenderTexture.active = depth;
            GL.Clear(true, false, Color.black);
            RenderTexture.active = null;
            Shader.SetGlobalTexture("_CameraDepthTexture", depth);
        }

        // The target's pixels, bottom row first.
        public static Color32[] Read(RenderTexture target)
        {
            RenderTexture.active = target;
            var picture = new Texture2D(target.width, target.height, TextureFormat.ARGB32, false);
            picture.ReadPixels(new Rect(0, 0, target.width, target.height), 0, 0, false);
            RenderTexture.active = null;
            return picture.GetPixels32();
        }
    }
}
