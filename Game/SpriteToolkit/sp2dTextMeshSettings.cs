using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // Everything a text mesh shows and how; the static sprite batcher keeps these for the texts it merges.
    [Serializable]
    public class sp2dTextMeshSettings
    {
        public sp2dBitmapFont font;
        public string text = "";
        // 1 once the text mesh's legacy inline fields were copied in.
        public int upgradeVersion;
        public Color color = Color.white;
        public Color color2 = Color.white;
        public bool gradientEnabled;
        public int gradientIndex;
        public int anchor = sp2dTextAnchor.LowerLeft;
        public int sortingOrder;
        public Vector3 scale = Vector3.one;
        public bool kerningEnabled;
        public int maxCharacters = 16;
        public bool inlineStyles;
        // Word wrapping at wrapWidth texels of the font.
        public bool formatting;
        public int wrapWidth;
        // Font units added to every advance, and to the line height.
        public float characterSpacing;
        public float lineSpacing;
    }
}
