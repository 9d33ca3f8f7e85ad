// The sprite-driver benchmark's screen: 200 sprites under a standing camera, each with a sprite property
// driver whose values match what the sprite shows. The drivers can be switched off, which leaves the
// same sprites drawn.
using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoBench
{
    public static class SpriteDriverBenchLoops
    {
        const int kCaptureFramerate = 60;
        const int kDrivers = 200;
        const int kSpritePixels = 16;

        static readonly List<SpritePropertyDriver> s_Drivers = new List<SpritePropertyDriver>();

        // Returns the number of drivers made.
        public static int Prepare()
        {
            Time.captureFramerate = kCaptureFramerate;
            var eye = new GameObject("Bench Camera");
            eye.transform.position = new Vector3(0f, 0f, -10f);
            Camera camera = eye.AddComponent<Camera>();
            camera.orthographic = true;
            camera.orthographicSize = 320f;

            sp2dSpriteCollectionData squares = WhiteSquares();
            for (int i = 0; i < kDrivers; ++i)
            {
                var look = new GameObject("Bench Driven " + i);
                look.AddComponent<MeshFilter>();
                look.AddComponent("MeshRenderer");
                sp2dSprite sprite = sp2dSprite.AddComponent<sp2dSprite>(look, squares, 0);
                sprite.transform.position = new Vector3((i % 20) * 48f - 456f, (i / 20) * -60f + 280f, 5f);
                SpritePropertyDriver driver = look.AddComponent<SpritePropertyDriver>();
                driver.color = new Color(0.8f, 0.6f, 1f, 1f);
                driver.scale = new Vector3(2f, 2f, 1f);
                sprite.SetColor(driver.color);
                sprite.SetScale(driver.scale);
                s_Drivers.Add(driver);
            }
            return s_Drivers.Count;
        }

        public static void SetComponentsEnabled(bool enabled)
        {
            foreach (SpritePropertyDriver driver in s_Drivers)
                driver.enabled = enabled;
        }

        // Drivers whose sprite shows their values: all of them, or the frames compared are not alike.
        public static int Matching()
        {
            int matching = 0;
            foreach (SpritePropertyDriver driver in s_Drivers)
            {
                sp2dBaseSprite sprite = driver.GetSprite();
                matching += sprite && sprite.GetColor() == driver.color && sprite.GetScale() == driver.scale ? 1 : 0;
            }
            return matching;
        }

        static sp2dSpriteCollectionData WhiteSquares()
        {
            var white = new Texture2D(kSpritePixels, kSpritePixels);
            var pixels = new Color32[kSpritePixels * kSpritePixels];
            for (int i = 0; i < pixels.Length; ++i)
                pixels[i] = new Color32(255, 255, 255, 255);
            white.SetPixels32(pixels);
            white.Apply();
            return sp2dRuntimeCollectionBuilder.CreateFromTexture(
                white, sp2dCollectionSizeSettings.FromPixelsPerMeter(1), new Rect(0, 0, kSpritePixels, kSpritePixels),
                new Vector2(kSpritePixels / 2, kSpritePixels / 2));
        }
    }
}
