using NorvoEngine;

namespace SpriteToolkit
{
    // Geometry routines shared by the sprite kinds.
    public static class sp2dSpriteGeometry
    {
        // The offset, in whole pixels from the top left, that puts anchor 0..8 (row × 3 + column; row 0 at
        // the bottom, column 0 at the left) on the origin; (0, 0) for any other anchor.
        public static Vector2 GetAnchorOffset(int anchor, float width, float height)
        {
            if (anchor < 0 || anchor > 8)
                return Vector2.zero;
            int column = anchor % 3, row = anchor / 3;
            float x = column == 0 ? 0f : column == 1 ? (int)(width / 2) : (int)width;
            float y = row == 0 ? (int)height : row == 1 ? (int)(height / 2) : 0f;
            return new Vector2(x, y);
        }
    }
}
