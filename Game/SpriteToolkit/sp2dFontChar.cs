using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // One glyph of a bitmap font: its quad relative to the pen (font units, y up), texture coordinates,
    // pen advance, the colour channel it is packed into and its gradient-texture coordinates.
    [Serializable]
    public class sp2dFontChar
    {
        public Vector3 corner0;
        public Vector3 corner1;
        public Vector3 texCoord0;
        public Vector3 texCoord1;
        public bool rotated;
        public float advance;
        public int channel;
        public Vector2[] gradientTexCoords = new Vector2[4];
    }
}
