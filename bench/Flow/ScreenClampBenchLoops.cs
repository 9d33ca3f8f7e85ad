// The screen-clamp benchmark's HUD screen: an orthographic camera of one unit a pixel with its game
// camera, and 200 small sprites, each under a holder and each with a screen clamp that shifts the holder.
// Nothing moves, so no clamp is told of a change and none is checked. The clamps can be
// switched off, leaving the same sprites drawn, for the frames to compare with.
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoBench
{
    public static class ScreenClampBenchLoops
    {
        const int kCaptureFramerate = 60;
        const int kClamps = 200;
        const int kColumns = 20;

        static readonly List<ScreenClamp> s_Clamps = new List<ScreenClamp>();

        // Returns the number of clamps made.
        public static int Prepare()
        {
            Time.captureFramerate = kCaptureFramerate;
            var eye = new GameObject("Bench Camera");
            eye.SetActive(false);
            eye.transform.position = new Vector3(480f, 320f, -10f);
            Camera camera = eye.AddComponent<Camera>();
            camera.orthographic = true;
            camera.orthographicSize = 320f;
            // The game camera builds the projection: one world unit a screen pixel, as the camera's size says.
            GameCamera fit = eye.AddComponent<GameCamera>();
            fit.settings.pixelsPerMeter = 1f;
            fit.resolutionOverrides[0].autoScaleMode = ResolutionOverride.kScalePixelPerfect;
            eye.SetActive(true);

            var white = new Texture2D(4, 4);
            var pixels = new Color32[16];
            for (int i = 0; i < pixels.Length; ++i)
                pixels[i] = new Color32(255, 255, 255, 255);
            white.SetPixels32(pixels);
            white.Apply();
            sp2dSpriteCollectionData squares = sp2dRuntimeCollectionBuilder.CreateFromTexture(
                white, sp2dCollectionSizeSettings.FromPixelsPerMeter(1), new Rect(0, 0, 4, 4), new Vector2(2, 2));

            for (int i = 0; i < kClamps; ++i)
            {
                var holder = new GameObject("Bench Holder " + i);
                holder.transform.position = new Vector3(30f + 45f * (i % kColumns), 30f + 55f * (i / kColumns), 0f);
                var shown = new GameObject("Bench Sprite " + i);
                shown.SetActive(false);
                shown.transform.SetParent(holder.transform, false);
                shown.AddComponent<MeshFilter>();
                shown.AddComponent("MeshRenderer");
                sp2dSprite sprite = shown.AddComponent<sp2dSprite>();
                sprite.collection = squares;
                sprite.scale = new Vector3(8f, 8f, 1f);
                ScreenClamp clamp = shown.AddComponent<ScreenClamp>();
                clamp.target = holder.transform;
                clamp.sprite = sprite;
                clamp.margin = new Vector2(10f, 10f);
                shown.SetActive(true);
                s_Clamps.Add(clamp);
            }
            return s_Clamps.Count;
        }

        public static void SetClampsEnabled(bool enabled)
        {
            foreach (ScreenClamp clamp in s_Clamps)
                clamp.enabled = enabled;
        }

        // Clamps whose holder is away from its rest position (none: every sprite is inside the margins).
        public static int Shifted()
        {
            int shifted = 0;
            foreach (ScreenClamp clamp in s_Clamps)
                shifted += clamp.target.localPosition != clamp.restPosition ? 1 : 0;
            return shifted;
        }
    }
}
