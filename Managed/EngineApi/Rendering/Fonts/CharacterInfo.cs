using System.Runtime.InteropServices;

namespace NorvoEngine
{
    // One glyph of a font as the engine reports it: where it lies in the font texture (uv), where its
    // quad lies relative to the pen and baseline in pixels (vert), and how far the pen advances.
    [StructLayout(LayoutKind.Sequential)]
    public struct CharacterInfo
    {
        public int index;
        public Rect uv;
        public Rect vert;
        public float width;
        // 0: the font's own size.
        public int size;
        public FontStyle style;
        // Stored rotated in the texture.
        public bool flipped;
    }
}
