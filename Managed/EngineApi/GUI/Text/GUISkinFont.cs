// A skin's font. Beside the text generator: both need the font class.
namespace NorvoEngine
{
    public sealed partial class GUISkin
    {
        // The font of styles without their own; the current skin's is the native default font.
        public Font font
        {
            get { return m_Font as Font; }
            set
            {
                m_Font = value;
                if (current == this)
                    GUIStyle.SetDefaultFont(value);
                Apply();
            }
        }

        partial void UseOwnFontAsDefault() { GUIStyle.SetDefaultFont(m_Font as Font); }

        partial void RefreshStyleReferences()
        {
            foreach (GUIStyle style in m_Styles.Values)
                style.RefreshObjectReferences();
        }
    }
}
