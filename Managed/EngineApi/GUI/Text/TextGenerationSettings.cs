namespace NorvoEngine
{
    // Every input of a text layout. Two settings are Equal when they lay text out alike, so a
    // generator asked again with equal ones keeps its last result.
    public struct TextGenerationSettings
    {
        public Font font;
        public Color color;
        public int fontSize; // 0: the font's own size
        public float lineSpacing;
        public bool richText;
        public FontStyle fontStyle;
        public TextAnchor anchor;
        public bool bestFit;
        public int bestFitMinSize;
        public int bestFitMaxSize;
        public bool measureExtents;
        public int verticalOverflow;   // 0 drops lines below the box, 1 lets them run on
        public int horizontalOverflow; // 0 wraps at the box width, 1 lets lines run on
        public Vector2 extents;        // pixels
        public Vector2 pivot;          // in the unit square
        public bool generateBeyondExtents;

        // Colours that differ below one 8-bit step are equal.
        bool CompareColors(Color left, Color right)
        {
            if (left.r == right.r && left.g == right.g && left.b == right.b && left.a == right.a)
                return true;
            Color32 a = left, b = right;
            return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
        }

        bool CompareVector2(Vector2 left, Vector2 right)
        {
            return Close(left.x, right.x) && Close(left.y, right.y);
        }

        // Equal values skip the approximate test: an unchanged request compares equal fields.
        static bool Close(float a, float b) { return a == b || Mathf.Approximately(a, b); }

        // One reference is equal to itself whether its object lives or was destroyed, so the engine's
        // comparison, which asks the native side, is needed only for two references.
        static bool SameFont(Font left, Font right)
        {
            return ReferenceEquals(left, right) || left == right;
        }

        public bool Equals(TextGenerationSettings other)
        {
            return CompareColors(color, other.color) && fontSize == other.fontSize &&
                   bestFitMinSize == other.bestFitMinSize && bestFitMaxSize == other.bestFitMaxSize &&
                   Close(lineSpacing, other.lineSpacing) && fontStyle == other.fontStyle &&
                   richText == other.richText && anchor == other.anchor && bestFit == other.bestFit &&
                   measureExtents == other.measureExtents && horizontalOverflow == other.horizontalOverflow &&
                   verticalOverflow == other.verticalOverflow && CompareVector2(extents, other.extents) &&
                   CompareVector2(pivot, other.pivot) && generateBeyondExtents == other.generateBeyondExtents &&
                   SameFont(font, other.font);
        }
    }
}
