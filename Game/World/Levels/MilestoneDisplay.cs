using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // A board with one object per progress milestone: each object shows exactly while its milestone is set.
    // The fields keep their authored order; the digit in a name is the milestone it shows.
    public class MilestoneDisplay : MonoBehaviour
    {
        public GameObject milestoneObject4;
        public GameObject milestoneObject2;
        public GameObject milestoneObject1;
        public GameObject milestoneObject3;
        public GameObject milestoneObject5;
        public GameObject milestoneObject7;
        public GameObject milestoneObject6;
        public sp2dUIItem uiItem;
        GameProgress progress;

        void Awake()
        {
            if (!uiItem)
                uiItem = GetComponent<sp2dUIItem>();
            progress = GameProgress.GetInstance();
        }

        // Each time the board comes up it shows the progress as it stands.
        void OnEnable() { Refresh(); }

        public void Refresh()
        {
            if (progress == null)
                return;
            Show(milestoneObject4, 4);
            Show(milestoneObject2, 2);
            Show(milestoneObject1, 1);
            Show(milestoneObject3, 3);
            Show(milestoneObject5, 5);
            Show(milestoneObject7, 7);
            Show(milestoneObject6, 6);
        }

        void Show(GameObject shown, int milestone)
        {
            if (shown)
                shown.SetActive(progress.HasMilestone(milestone));
        }
    }
}
