using Battle;
using NorvoEngine;
using World;

namespace Flow
{
    // A character's progress through its level as a bar over a background of the full width; at the
    // last level there is no fill.
    public class XPBar : MonoBehaviour
    {
        public GaugeBar backgroundBar;
        public GaugeBar fillBar;
        public CharacterLevel target;
        float width;

        void Awake() { width = backgroundBar ? backgroundBar.Width : 0f; }

        void OnEnable()
        {
            if (target)
                Refresh();
        }

        void Start()
        {
            if (target)
                Refresh();
        }

        void OnDestroy()
        {
            if (target)
                target.ProgressChanged -= Refresh;
        }

        public float Width
        {
            get { return width; }
            set
            {
                if (value == width)
                    return;
                width = value;
                if (backgroundBar)
                    backgroundBar.SetValue(value);
                Refresh();
            }
        }

        public CharacterLevel Target
        {
            get { return target; }
            set
            {
                if (value == target)
                    return;
                if (target)
                    target.ProgressChanged -= Refresh;
                target = value;
                if (target)
                    target.ProgressChanged += Refresh;
                Refresh();
            }
        }

        public void Refresh()
        {
            if (!target || !fillBar)
                return;
            if (target.IsMaxLevel())
            {
                fillBar.gameObject.SetActive(false);
                return;
            }
            fillBar.gameObject.SetActive(true);
            fillBar.SetValue(width * target.GetLevelProgress());
        }
    }
}
