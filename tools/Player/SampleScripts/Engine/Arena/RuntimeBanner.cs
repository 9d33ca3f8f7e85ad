// Paints a texture at run time, puts it on a material of the built-in sprite shader and shows it on a
// sprite in front of the camera it sits on; at the end of its first drawn frame it reads the middle of
// the screen back and says whether the banner's colour is there.
using System;
using System.Collections;
using System.Globalization;
using NorvoEngine;

public class RuntimeBanner : MonoBehaviour
{
    static readonly Color32 kPaint = new Color32(230, 120, 30, 255);
    // Channel steps the device may round by.
    const int kTolerance = 3;
    // The middle of the player's default 960 x 640 surface (the engine API has no screen size yet).
    const int kCentreX = 480;
    const int kCentreY = 320;

    void Start()
    {
        var texture = new Texture2D(16, 16, TextureFormat.RGBA32, false);
        var pixels = new Color32[16 * 16];
        for (int i = 0; i < pixels.Length; ++i)
            pixels[i] = kPaint;
        texture.SetPixels32(pixels);
        texture.Apply();

        var material = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
        material.mainTexture = texture;
        material.color = Color.white;

        var banner = new GameObject("Runtime Banner");
        banner.transform.position = transform.position + transform.forward * 4f;
        banner.transform.rotation = transform.rotation;
        var renderer = banner.AddComponent<SpriteRenderer>();
        // 16 pixels per unit: one world unit square.
        renderer.sprite = Sprite.Create(texture, new Rect(0, 0, 16, 16), new Vector2(0.5f, 0.5f), 16f);
        renderer.sharedMaterial = material;
        Console.WriteLine("Runtime banner: a " + texture.width + "x" + texture.height + " texture on material '" +
                          renderer.sharedMaterial.shader.name + "'");
        StartCoroutine(ReadBack());
    }

    IEnumerator ReadBack()
    {
        yield return new WaitForEndOfFrame();
        var probe = new Texture2D(2, 2, TextureFormat.RGB24, false);
        probe.ReadPixels(new Rect(kCentreX - 1, kCentreY - 1, 2, 2), 0, 0);
        Color32 seen = probe.GetPixels32()[0];
        bool shown = Math.Abs(seen.r - kPaint.r) <= kTolerance && Math.Abs(seen.g - kPaint.g) <= kTolerance &&
                     Math.Abs(seen.b - kPaint.b) <= kTolerance;
        Console.WriteLine(string.Format(CultureInfo.InvariantCulture, "Runtime banner {0}: screen centre {1} {2} {3}",
                                        shown ? "shown" : "missing", seen.r, seen.g, seen.b));
    }
}
