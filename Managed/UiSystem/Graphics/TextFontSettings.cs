// A text graphic's font and typesetting options, stored inline in the graphic and saved with it. Sizes are
// kept within 0..300 when loaded; the two automatic-size limits are not put in order.
using System;

namespace NorvoEngine.UI
{
    [Serializable]
    public struct TextFontSettings : ISerializationCallbackReceiver
    {
        const int kMaxSize = 300;

        [SerializeField] Font m_Font;
        [SerializeField] int m_PointSize;
        [SerializeField] FontStyle m_FontStyle;
        [SerializeField] bool m_AutoFit;
        [SerializeField] int m_AutoFitMinSize;
        [SerializeField] int m_AutoFitMaxSize;
        [SerializeField] TextAnchor m_Anchor;
        [SerializeField] bool m_Markup;
        [SerializeField] int m_HorizontalWrap; // the engine's horizontal overflow: 0 wraps
        [SerializeField] int m_VerticalWrap;   // the engine's vertical overflow: 0 drops lines below the box
        [SerializeField] float m_LineSpacing;

        public static TextFontSettings defaults
        {
            get
            {
                var settings = new TextFontSettings();
                settings.m_PointSize = 14;
                settings.m_AutoFitMinSize = 10;
                settings.m_AutoFitMaxSize = 40;
                settings.m_Anchor = TextAnchor.UpperLeft;
                settings.m_Markup = true;
                settings.m_LineSpacing = 1f;
                return settings;
            }
        }

        public Font font { get { return m_Font; } set { m_Font = value; } }
        public int pointSize { get { return m_PointSize; } set { m_PointSize = value; } }
        public FontStyle fontStyle { get { return m_FontStyle; } set { m_FontStyle = value; } }
        public bool autoFit { get { return m_AutoFit; } set { m_AutoFit = value; } }
        public int autoFitMinSize { get { return m_AutoFitMinSize; } set { m_AutoFitMinSize = value; } }
        public int autoFitMaxSize { get { return m_AutoFitMaxSize; } set { m_AutoFitMaxSize = value; } }
        public TextAnchor anchor { get { return m_Anchor; } set { m_Anchor = value; } }
        public bool markup { get { return m_Markup; } set { m_Markup = value; } }
        public int horizontalWrap { get { return m_HorizontalWrap; } set { m_HorizontalWrap = value; } }
        public int verticalWrap { get { return m_VerticalWrap; } set { m_VerticalWrap = value; } }
        public float lineSpacing { get { return m_LineSpacing; } set { m_LineSpacing = value; } }

        public void OnBeforeSerialize() { }

        public void OnAfterDeserialize()
        {
            m_PointSize = Mathf.Clamp(m_PointSize, 0, kMaxSize);
            m_AutoFitMinSize = Mathf.Clamp(m_AutoFitMinSize, 0, kMaxSize);
            m_AutoFitMaxSize = Mathf.Clamp(m_AutoFitMaxSize, 0, kMaxSize);
        }
    }
}
