// A widget's navigation: its mode and, for ExplicitTargets, the widget each move goes to (any may be null).
// Copied whole, so a change is one assignment that the widget can compare with the old value.
using System;

namespace NorvoEngine.UI
{
    [Serializable]
    public struct NavigationSettings
    {
        [SerializeField] NavigationMode m_Mode;
        [SerializeField] SelectableBase m_UpTarget;
        [SerializeField] SelectableBase m_DownTarget;
        [SerializeField] SelectableBase m_LeftTarget;
        [SerializeField] SelectableBase m_RightTarget;

        public NavigationMode mode { get { return m_Mode; } set { m_Mode = value; } }
        public SelectableBase upTarget { get { return m_UpTarget; } set { m_UpTarget = value; } }
        public SelectableBase downTarget { get { return m_DownTarget; } set { m_DownTarget = value; } }
        public SelectableBase leftTarget { get { return m_LeftTarget; } set { m_LeftTarget = value; } }
        public SelectableBase rightTarget { get { return m_RightTarget; } set { m_RightTarget = value; } }

        // Both axes, no explicit targets.
        public static NavigationSettings defaults
        {
            get
            {
                NavigationSettings settings = new NavigationSettings();
                settings.m_Mode = NavigationMode.BothAxes;
                return settings;
            }
        }
    }
}
