// Draws a string in a font: the engine's text generator lays it out with this graphic's font settings,
// its glyph quads are copied into the vertex list at canvas scale and snapped to pixels, the font's
// texture is drawn. The graphic is listed under its font while enabled, so a rebuild of a dynamic font's
// glyph texture regenerates it. A second generator measures preferred sizes, leaving the drawn one intact.
using System.Collections.Generic;

namespace NorvoEngine.UI
{
    public class TextGraphic : MaskAwareGraphic, ILayoutElement
    {
        const int kMaxGeneratedSize = 1000;
        // Keeps an extent of exactly the text's size from wrapping its last character.
        static readonly float s_ExtentsPadding = 0.0001f;
        static Material s_DefaultTextMaterial;

        [SerializeField] TextFontSettings m_FontSettings = TextFontSettings.defaults;
        [SerializeField] string m_Text = string.Empty;
        TextGenerator m_Generator;
        TextGenerator m_LayoutGenerator;
        // Set while this graphic's own population runs: a glyph rebuild it causes is not news to it.
        bool m_SuppressFontCallback;

        protected TextGraphic() { }

        public Font font
        {
            get { return m_FontSettings.font; }
            set
            {
                if (m_FontSettings.font == value)
                    return;
                FontTextureTracker.UntrackText(this);
                m_FontSettings.font = value;
                FontTextureTracker.TrackText(this);
                MarkAllDirty();
            }
        }

        // Never null; emptying changes what is drawn but not the layout's sizes until the next pass.
        public virtual string text
        {
            get { return m_Text; }
            set
            {
                if (string.IsNullOrEmpty(value))
                {
                    if (string.IsNullOrEmpty(m_Text))
                        return;
                    m_Text = string.Empty;
                    MarkVerticesDirty();
                    return;
                }
                if (m_Text == value)
                    return;
                m_Text = value;
                MarkVerticesDirty();
                MarkLayoutDirty();
            }
        }

        public bool markup { get { return m_FontSettings.markup; } set { if (m_FontSettings.markup != value) { m_FontSettings.markup = value; MarkTextDirty(); } } }
        public bool autoFit { get { return m_FontSettings.autoFit; } set { if (m_FontSettings.autoFit != value) { m_FontSettings.autoFit = value; MarkTextDirty(); } } }
        public int autoFitMinSize { get { return m_FontSettings.autoFitMinSize; } set { if (m_FontSettings.autoFitMinSize != value) { m_FontSettings.autoFitMinSize = value; MarkTextDirty(); } } }
        public int autoFitMaxSize { get { return m_FontSettings.autoFitMaxSize; } set { if (m_FontSettings.autoFitMaxSize != value) { m_FontSettings.autoFitMaxSize = value; MarkTextDirty(); } } }
        public TextAnchor anchor { get { return m_FontSettings.anchor; } set { if (m_FontSettings.anchor != value) { m_FontSettings.anchor = value; MarkTextDirty(); } } }
        public int pointSize { get { return m_FontSettings.pointSize; } set { if (m_FontSettings.pointSize != value) { m_FontSettings.pointSize = value; MarkTextDirty(); } } }
        public int horizontalWrap { get { return m_FontSettings.horizontalWrap; } set { if (m_FontSettings.horizontalWrap != value) { m_FontSettings.horizontalWrap = value; MarkTextDirty(); } } }
        public int verticalWrap { get { return m_FontSettings.verticalWrap; } set { if (m_FontSettings.verticalWrap != value) { m_FontSettings.verticalWrap = value; MarkTextDirty(); } } }
        public float lineSpacing { get { return m_FontSettings.lineSpacing; } set { if (m_FontSettings.lineSpacing != value) { m_FontSettings.lineSpacing = value; MarkTextDirty(); } } }
        public FontStyle fontStyle { get { return m_FontSettings.fontStyle; } set { if (m_FontSettings.fontStyle != value) { m_FontSettings.fontStyle = value; MarkTextDirty(); } } }

        void MarkTextDirty()
        {
            MarkVerticesDirty();
            MarkLayoutDirty();
        }

        public TextGenerator generator
        {
            get
            {
                if (m_Generator == null)
                    m_Generator = string.IsNullOrEmpty(m_Text) ? new TextGenerator() : new TextGenerator(m_Text.Length);
                return m_Generator;
            }
        }

        public TextGenerator layoutGenerator
        {
            get
            {
                if (m_LayoutGenerator == null)
                    m_LayoutGenerator = new TextGenerator();
                return m_LayoutGenerator;
            }
        }

        public override Material fallbackMaterial
        {
            get
            {
                if (s_DefaultTextMaterial == null)
                    s_DefaultTextMaterial = Canvas.GetDefaultCanvasTextMaterial();
                return s_DefaultTextMaterial;
            }
        }

        // The font's glyph texture; without one, an assigned material's texture; else white.
        public override Texture drawTexture
        {
            get
            {
                Font drawn = font;
                if (drawn != null && drawn.material != null && drawn.material.mainTexture != null)
                    return drawn.material.mainTexture;
                Material own = material;
                if (own != null && own != fallbackMaterial)
                    return own.mainTexture;
                return s_WhiteTexture;
            }
        }

        // Generator pixels per canvas unit: the canvas's scale for a dynamic font (its glyphs are made at
        // that size), the font's own size over the asked one for a fixed-size font.
        public float textPixelScale
        {
            get
            {
                Font drawn = font;
                bool hasFont = drawn != null;
                return PixelScale(canvas, drawn, hasFont, hasFont && drawn.dynamic);
            }
        }

        float PixelScale(Canvas drawing, Font drawn, bool hasFont, bool isDynamic)
        {
            if (drawing == null)
                return 1f;
            if (!hasFont || isDynamic)
                return drawing.scaleFactor;
            if (m_FontSettings.pointSize <= 0 || drawn.fontSize <= 0)
                return 1f;
            return drawn.fontSize / (float)m_FontSettings.pointSize;
        }

        public TextGenerationSettings MakeGenerationSettings(Vector2 extents)
        {
            Font drawn = font;
            bool hasFont = drawn != null;
            bool isDynamic = hasFont && drawn.dynamic;
            return MakeGenerationSettings(extents, PixelScale(canvas, drawn, hasFont, isDynamic), isDynamic);
        }

        // With the scale and the font's kind already known: a rebuild needs them more than once, and each
        // asks the engine.
        TextGenerationSettings MakeGenerationSettings(Vector2 extents, float scale, bool isDynamic)
        {
            var settings = new TextGenerationSettings();
            settings.extents = extents * scale + Vector2.one * s_ExtentsPadding;
            settings.font = m_FontSettings.font;
            settings.color = color;
            if (isDynamic)
            {
                settings.fontSize = GeneratedSize(m_FontSettings.pointSize, scale);
                settings.bestFitMinSize = GeneratedSize(m_FontSettings.autoFitMinSize, scale);
                settings.bestFitMaxSize = GeneratedSize(m_FontSettings.autoFitMaxSize, scale);
            }
            settings.anchor = m_FontSettings.anchor;
            settings.lineSpacing = m_FontSettings.lineSpacing;
            settings.richText = m_FontSettings.markup;
            settings.fontStyle = m_FontSettings.fontStyle;
            settings.bestFit = m_FontSettings.autoFit;
            settings.horizontalOverflow = m_FontSettings.horizontalWrap;
            settings.verticalOverflow = m_FontSettings.verticalWrap;
            settings.pivot = rectTransform.pivot;
            return settings;
        }

        static int GeneratedSize(int size, float scale) { return Mathf.Min(Mathf.FloorToInt(size * scale), kMaxGeneratedSize); }

        public static Vector2 AnchorPivot(TextAnchor anchor)
        {
            switch (anchor)
            {
            case TextAnchor.UpperLeft: return new Vector2(0f, 1f);
            case TextAnchor.UpperCenter: return new Vector2(0.5f, 1f);
            case TextAnchor.UpperRight: return new Vector2(1f, 1f);
            case TextAnchor.MiddleLeft: return new Vector2(0f, 0.5f);
            case TextAnchor.MiddleCenter: return new Vector2(0.5f, 0.5f);
            case TextAnchor.MiddleRight: return new Vector2(1f, 0.5f);
            case TextAnchor.LowerLeft: return new Vector2(0f, 0f);
            case TextAnchor.LowerCenter: return new Vector2(0.5f, 0f);
            case TextAnchor.LowerRight: return new Vector2(1f, 0f);
            default: return Vector2.zero;
            }
        }

        protected override void FillVertices(List<UIVertex> vertexList)
        {
            Font drawn = font;
            if (drawn == null)
                return;
            m_SuppressFontCallback = true;
            bool isDynamic = drawn.dynamic;
            Rect rect = rectTransform.rect;
            float scale = PixelScale(canvas, drawn, true, isDynamic);
            TextGenerator drawing = generator;
            drawing.Populate(m_Text, MakeGenerationSettings(new Vector2(rect.width, rect.height), scale, isDynamic));

            // Centred anchors snap from the left and top edges.
            Vector2 pivot = AnchorPivot(m_FontSettings.anchor);
            Vector2 reference = new Vector2(pivot.x == 1f ? rect.xMax : rect.xMin, pivot.y == 0f ? rect.yMin : rect.yMax);
            Vector2 offset = SnapPointToPixels(reference) - reference;
            bool snapped = offset != Vector2.zero;
            float unitsPerPixel = 1f / scale;
            IList<UIVertex> generated = drawing.verts;
            for (int i = 0; i < generated.Count; ++i)
            {
                UIVertex vertex = generated[i];
                vertex.position *= unitsPerPixel;
                if (snapped)
                {
                    vertex.position.x += offset.x;
                    vertex.position.y += offset.y;
                }
                vertexList.Add(vertex);
            }
            m_SuppressFontCallback = false;
        }

        protected override void ApplyGeometry()
        {
            if (font != null)
                base.ApplyGeometry();
        }

        public void OnFontTextureChanged()
        {
            if (this == null)
            {
                FontTextureTracker.UntrackText(this);
                return;
            }
            if (m_SuppressFontCallback)
                return;
            generator.Invalidate();
            if (!IsActive())
                return;
            if (CanvasRebuildRegistry.IsRebuildingGraphics() || CanvasRebuildRegistry.IsRebuildingLayout())
                ApplyGeometry();
            else
                MarkAllDirty();
        }

        protected override void OnEnable()
        {
            base.OnEnable();
            generator.Invalidate();
            FontTextureTracker.TrackText(this);
        }

        protected override void OnDisable()
        {
            FontTextureTracker.UntrackText(this);
            base.OnDisable();
        }

        public virtual void MeasureHorizontal() { }

        public virtual void MeasureVertical() { }

        public virtual float minWidthHint { get { return 0f; } }

        public virtual float preferredWidthHint
        {
            get { return layoutGenerator.GetPreferredWidth(m_Text, MakeGenerationSettings(Vector2.zero)) / textPixelScale; }
        }

        public virtual float flexibleWidthHint { get { return -1f; } }

        public virtual float minHeightHint { get { return 0f; } }

        // Measured for wrapping at the current width.
        public virtual float preferredHeightHint
        {
            get
            {
                Vector2 extents = new Vector2(rectTransform.rect.width, 0f);
                return layoutGenerator.GetPreferredHeight(m_Text, MakeGenerationSettings(extents)) / textPixelScale;
            }
        }

        public virtual float flexibleHeightHint { get { return -1f; } }

        public virtual int hintPriority { get { return 0; } }
    }
}
