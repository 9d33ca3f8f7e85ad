using NorvoEngine;
using SpriteToolkit;

namespace Battle
{
    // The HUD's health display of one party member, pooled, with its own touch item. For now the member it
    // follows and that touch item.
    public class CharacterHealthWidget : MonoBehaviour
    {
        public PlayerCharacter member;
        public sp2dUIItem touchItem;

        void Awake()
        {
            if (!touchItem)
                touchItem = GetComponent<sp2dUIItem>();
        }

        public void SetCharacter(PlayerCharacter value) { member = value; }

        public sp2dUIItem GetTouchItem()
        {
            if (!touchItem)
                touchItem = GetComponent<sp2dUIItem>();
            return touchItem;
        }
    }
}
