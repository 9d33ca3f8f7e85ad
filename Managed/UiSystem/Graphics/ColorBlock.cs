// The colours of a widget's tint transition: one per visual state, a multiplier for the chosen colour and
// the seconds a tint change takes. Stored by value inside each widget; nothing is validated or clamped, so
// a colour outside 0..1 or a negative fade stays exactly as set.
using System;

namespace NorvoEngine.UI
{
    [Serializable]
    public struct ColorBlock
    {
        [SerializeField] Color m_IdleColor;
        [SerializeField] Color m_HoveredColor;
        [SerializeField] Color m_PushedColor;
        [SerializeField] Color m_UnavailableColor;
        [SerializeField] float m_TintMultiplier;
        [SerializeField] float m_FadeTime;

        public Color idleColor { get { return m_IdleColor; } set { m_IdleColor = value; } }
        public Color hoveredColor { get { return m_HoveredColor; } set { m_HoveredColor = value; } }
        public Color pushedColor { get { return m_PushedColor; } set { m_PushedColor = value; } }
        public Color unavailableColor { get { return m_UnavailableColor; } set { m_UnavailableColor = value; } }
        public float tintMultiplier { get { return m_TintMultiplier; } set { m_TintMultiplier = value; } }
        // Seconds.
        public float fadeTime { get { return m_FadeTime; } set { m_FadeTime = value; } }

        // A new value each time. The colours are 8-bit ones, converted by dividing each channel by 255.
        public static ColorBlock defaults
        {
            get
            {
                ColorBlock block = new ColorBlock();
                block.m_IdleColor = new Color32(255, 255, 255, 255);
                block.m_HoveredColor = new Color32(245, 245, 245, 255);
                block.m_PushedColor = new Color32(200, 200, 200, 255);
                block.m_UnavailableColor = new Color32(200, 200, 200, 128);
                block.m_TintMultiplier = 1.0f;
                block.m_FadeTime = 0.1f;
                return block;
            }
        }
    }
}
