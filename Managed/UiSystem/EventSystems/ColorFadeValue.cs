// A colour blended from a start to a target colour, reported to its listeners at each step of a tween.
// A value type, copied whole: a listener added to a copy before the first one exists creates the event
// on that copy only.
using NorvoEngine.Events;

namespace NorvoEngine.UI
{
    public struct ColorFadeValue : ITweenableValue
    {
        ColorFadeEvent m_ChangeEvent;
        Color m_StartColor;
        Color m_TargetColor;
        ColorFadeChannels m_Channels;
        float m_Duration;
        bool m_UseUnscaledTime;

        public Color startColor
        {
            get { return m_StartColor; }
            set { m_StartColor = value; }
        }

        public Color targetColor
        {
            get { return m_TargetColor; }
            set { m_TargetColor = value; }
        }

        public ColorFadeChannels channels
        {
            get { return m_Channels; }
            set { m_Channels = value; }
        }

        // Seconds.
        public float duration
        {
            get { return m_Duration; }
            set { m_Duration = value; }
        }

        public bool useUnscaledTime
        {
            get { return m_UseUnscaledTime; }
            set { m_UseUnscaledTime = value; }
        }

        public bool GetUseUnscaledTime() { return m_UseUnscaledTime; }

        public float GetDuration() { return m_Duration; }

        public void AddListener(NorvoAction<Color> callback)
        {
            if (m_ChangeEvent == null)
                m_ChangeEvent = new ColorFadeEvent();
            m_ChangeEvent.AddListener(callback);
        }

        public bool HasTarget() { return m_ChangeEvent != null; }

        public void SetProgress(float fraction)
        {
            if (m_ChangeEvent == null)
                return;
            Color blended = Color.Lerp(m_StartColor, m_TargetColor, fraction);
            if (m_Channels == ColorFadeChannels.AlphaOnly)
            {
                blended.r = m_StartColor.r;
                blended.g = m_StartColor.g;
                blended.b = m_StartColor.b;
            }
            else if (m_Channels == ColorFadeChannels.ColorOnly)
            {
                blended.a = m_StartColor.a;
            }
            m_ChangeEvent.Invoke(blended);
        }
    }
}
