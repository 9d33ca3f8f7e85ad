using NorvoEngine;
using SpriteToolkit;

// The sample scenes' sprites: one white square, a pixel to a metre, tinted by whoever shows it; and the
// flat colours the GUI samples' styles are drawn with.
static class SampleSprites
{
    public static sp2dSpriteCollectionData WhiteSquares(int pixelsPerSide)
    {
        var white = new Texture2D(pixelsPerSide, pixelsPerSide);
        var pixels = new Color32[pixelsPerSide * pixelsPerSide];
        for (int i = 0; i < pixels.Length; ++i)
            pixels[i] = new Color32(255, 255, 255, 255);
        white.SetPixels32(pixels);
        white.Apply();
        return sp2dRuntimeCollectionBuilder.CreateFromTexture(
            white, sp2dCollectionSizeSettings.FromPixelsPerMeter(1), new Rect(0, 0, pixelsPerSide, pixelsPerSide),
            new Vector2(pixelsPerSide / 2, pixelsPerSide / 2));
    }

    // A 4 x 4 texture of one colour: a background for the immediate-mode GUI samples' styles.
    public static Texture2D Flat(Color32 colour)
    {
        var texture = new Texture2D(4, 4, TextureFormat.RGBA32, false);
        var pixels = new Color32[16];
        for (int i = 0; i < pixels.Length; ++i)
            pixels[i] = colour;
        texture.SetPixels32(pixels);
        texture.Apply();
        return texture;
    }
}
