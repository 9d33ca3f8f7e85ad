// The animator triggers an animator transition fires for the four states; by default each is named after
// its state.
using System;

namespace NorvoEngine.UI
{
    [Serializable]
    public class StateTriggerNames
    {
        [SerializeField] string m_IdleTrigger = "Idle";
        [SerializeField] string m_HoverTrigger = "Hovered";
        [SerializeField] string m_PushedTrigger = "Pushed";
        [SerializeField] string m_UnavailableTrigger = "Unavailable";

        public string idleTrigger { get { return m_IdleTrigger; } set { m_IdleTrigger = value; } }
        public string hoverTrigger { get { return m_HoverTrigger; } set { m_HoverTrigger = value; } }
        public string pushedTrigger { get { return m_PushedTrigger; } set { m_PushedTrigger = value; } }
        public string unavailableTrigger { get { return m_UnavailableTrigger; } set { m_UnavailableTrigger = value; } }
    }
}
