using Battle;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Flow
{
    // One cell of the badge grid: the badge's icon, dimmed while worn, with a marker until it is seen.
    public class BadgeCell : MonoBehaviour
    {
        public const float kEquippedAlpha = 0.3f;

        public sp2dBaseSprite icon;
        public sp2dBaseSprite tint;
        public GameObject newMarker;
        // Enabled when the cell may be pressed.
        public Behaviour input;
        // Disabled while the cell is selected.
        public Behaviour secondBehaviour;
        public Animator animator;
        public Badge badge;

        void Start()
        {
            if (newMarker)
                newMarker.SetActive(false);
            Refresh();
        }

        public Badge GetBadge() { return badge; }

        public void SetBadge(Badge value)
        {
            badge = value;
            Refresh();
        }

        public void Refresh()
        {
            if (!badge)
            {
                if (icon)
                    icon.gameObject.SetActive(false);
                if (newMarker)
                    newMarker.SetActive(false);
                return;
            }
            if (icon)
            {
                icon.gameObject.SetActive(true);
                icon.SetSpriteByName(badge.iconName);
            }
            if (newMarker)
                newMarker.SetActive(!InventoryState.GetDefault().IsItemSeen(badge));
            bool worn = badge.IsFlagged();
            if (tint)
            {
                Color colour = tint.GetColor();
                colour.a = worn ? kEquippedAlpha : 1f;
                tint.SetColor(colour);
            }
            if (input)
                input.enabled = !worn;
        }

        public void PlayState(string state)
        {
            if (animator && animator.runtimeAnimatorController)
                animator.Play(state);
        }
    }
}
