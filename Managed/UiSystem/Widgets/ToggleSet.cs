// Radio behaviour for toggles: at most one member is on and, unless allowAllOff, one always stays on. The
// members are the set's enabled toggles, in the order they registered.
using System;
using System.Collections.Generic;
using NorvoEngine.EventSystems;

namespace NorvoEngine.UI
{
    public class ToggleSet : UIComponentBase
    {
        [SerializeField] bool m_AllowAllOff;
        readonly List<Toggle> m_Toggles = new List<Toggle>();

        protected ToggleSet() { }

        public bool allowAllOff { get { return m_AllowAllOff; } set { m_AllowAllOff = value; } }

        public void RegisterToggle(Toggle toggle)
        {
            if (!m_Toggles.Contains(toggle))
                m_Toggles.Add(toggle);
        }

        public void UnregisterToggle(Toggle toggle) { m_Toggles.Remove(toggle); }

        // Switches every other member off, each raising its change event if it was on.
        public void NotifyToggleOn(Toggle toggle)
        {
            if (toggle == null || !m_Toggles.Contains(toggle))
                throw new ArgumentException(string.Format("Toggle {0} is not part of ToggleSet {1}", toggle, this));
            for (int i = 0; i < m_Toggles.Count; ++i)
            {
                if (m_Toggles[i] == toggle)
                    continue;
                m_Toggles[i].isOn = false;
            }
        }

        public bool AnyToggleOn() { return m_Toggles.Find(member => member.isOn) != null; }

        // Read as it is walked.
        public IEnumerable<Toggle> ToggledOn()
        {
            foreach (Toggle member in m_Toggles)
                if (member.isOn)
                    yield return member;
        }

        // Allows all off for the duration, so no member is forced back on; the flag is then as it was.
        public void SwitchAllOff()
        {
            bool oldAllowAllOff = m_AllowAllOff;
            m_AllowAllOff = true;
            for (int i = 0; i < m_Toggles.Count; ++i)
                m_Toggles[i].isOn = false;
            m_AllowAllOff = oldAllowAllOff;
        }
    }
}
