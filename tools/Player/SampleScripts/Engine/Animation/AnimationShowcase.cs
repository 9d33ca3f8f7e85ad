// Runs the animation scene on a fixed clock and keeps its flashing clip on the program's frame count
// (frame N is N/60 s into the clip, however late the scene was loaded), shows a painted texture as a
// sprite and reports its button's clicks.
using System;
using NorvoEngine;
using SpriteToolkit;

public class AnimationShowcase : MonoBehaviour
{
    const int kCaptureFramerate = 60;
    // The painted texture: 32 pixels square, 32 pixels a unit; white on the left, cyan on the right.
    const int kTextureSize = 32;
    static readonly Vector3 kTexturePosition = new Vector3(0, -2.5f, 0);

    public sp2dSpriteAnimator flash;

    // Not on wake-up: loading the first level resets the clock after its objects woke up.
    void Start()
    {
        Time.captureFramerate = kCaptureFramerate;
        // The player's frame index (the screenshots' numbers) is one below the frame count, and the
        // animator still steps once in this frame.
        if (flash)
            flash.PlayFrom("flash", (Time.frameCount - 2f) / kCaptureFramerate);
        var holder = new GameObject("Texture Sprite");
        holder.SetActive(false);
        holder.transform.position = kTexturePosition;
        holder.AddComponent<MeshFilter>();
        holder.AddComponent("MeshRenderer");
        var textureSprite = holder.AddComponent<sp2dTextureSprite>();
        textureSprite.texture = PaintTexture();
        textureSprite.sizeSettings = sp2dCollectionSizeSettings.FromPixelsPerMeter(kTextureSize);
        holder.SetActive(true); // wakes up: builds its collection
        Console.WriteLine("Animation showcase: texture sprite " + (textureSprite.HasCollection ? "shown" : "missing"));
    }

    static Texture2D PaintTexture()
    {
        var texture = new Texture2D(kTextureSize, kTextureSize, TextureFormat.RGBA32, false);
        texture.name = "Painted";
        var pixels = new Color32[kTextureSize * kTextureSize];
        for (int i = 0; i < pixels.Length; ++i)
            pixels[i] = i % kTextureSize < kTextureSize / 2 ? new Color32(255, 255, 255, 255)
                                                            : new Color32(0, 255, 255, 255);
        texture.SetPixels32(pixels);
        texture.filterMode = FilterMode.Point;
        texture.Apply();
        return texture;
    }

    // The button's message.
    void ButtonClicked() { Console.WriteLine("Animation showcase: the button was clicked"); }
}
