using Flow;
using NorvoEngine;

namespace World
{
    // How a localized text looks in one language. A wrap width of 0 or less and a scale of (0, 0, 0)
    // take the English style's values; font index 0 keeps the mesh's font.
    [System.Serializable]
    public class LanguageTextStyle
    {
        public LanguageCode languageCode;
        public int fontIndex;
        public Color colour = new Color(1f, 1f, 1f, 1f);
        public int wrapWidth;
        public Vector3 scale;
        public float spacing;
        public float lineSpacing;
    }
}
