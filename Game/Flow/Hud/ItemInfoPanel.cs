using Battle;
using NorvoEngine;
using SpriteToolkit;

namespace Flow
{
    // The detail panel of one item: its name, its description and which of the three characters it is
    // for (a white mark for each, black otherwise).
    public class ItemInfoPanel : MonoBehaviour
    {
        public const string kItemTable = "Items";

        public sp2dTextMesh titleText;
        public sp2dTextMesh descriptionText;
        // The marks of characters 1, 2 and 3.
        public sp2dBaseSprite[] characterMarks = new sp2dBaseSprite[3];
        public Animator animator;

        void OnEnable() { PanelAnimation.Play(animator, PanelAnimation.ShowState); }

        public void Show(Item item)
        {
            if (!item)
            {
                gameObject.SetActive(false);
                return;
            }
            if (!gameObject.activeSelf)
                gameObject.SetActive(true);
            if (titleText)
                titleText.SetText(ItemTexts.Title(item, false));
            if (descriptionText)
                descriptionText.SetText(ItemTexts.Description(item));
            for (int i = 0; characterMarks != null && i < characterMarks.Length; ++i)
                if (characterMarks[i])
                    characterMarks[i].SetColor(ItemTexts.IsFor(item, i + 1) ? Color.white : Color.black);
        }

        public void Hide() { gameObject.SetActive(false); }
    }
}
