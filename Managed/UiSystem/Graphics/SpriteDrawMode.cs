// How a sprite graphic lays its sprite over its rect.
namespace NorvoEngine.UI
{
    public enum SpriteDrawMode
    {
        Plain = 0,     // the whole sprite stretched over the rect
        NineSlice = 1, // the borders kept at their size, the centre and edges stretched
        Repeat = 2,    // the centre and edges tiled at the sprite's native size
        Reveal = 3,    // a part shown, as a bar or a circular sweep
    }
}
