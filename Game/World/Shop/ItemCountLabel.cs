using System.Globalization;
using Battle;
using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // Shows how many of one item the party holds, kept up to date while enabled.
    public class ItemCountLabel : MonoBehaviour
    {
        public sp2dTextMesh countText;
        public sp2dBaseSprite icon;
        public InventoryState inventory;
        public Item item;
        public int sortingOrder;

        void OnEnable()
        {
            inventory = GameProgress.GetInstance().GetInventory();
            if (inventory != null)
                inventory.ItemCountChanged += OnCountChanged;
            Refresh();
        }

        void OnDisable()
        {
            if (inventory != null)
                inventory.ItemCountChanged -= OnCountChanged;
            inventory = null;
        }

        void OnCountChanged(Item changed, int count)
        {
            if (changed == item && countText)
                countText.SetText(count.ToString(CultureInfo.InvariantCulture));
        }

        public void SetItem(Item value)
        {
            if (value == item)
                return;
            item = value;
            Refresh();
        }

        public void Refresh()
        {
            if (!item)
                return;
            if (icon)
                icon.SetSpriteByName(item.iconName);
            InventoryState held = inventory ?? GameProgress.GetInstance().GetInventory();
            if (countText && held != null)
                countText.SetText(held.GetItemCount(item).ToString(CultureInfo.InvariantCulture));
        }

        public void SetSortingOrder(int order)
        {
            sortingOrder = order;
            if (icon)
                icon.SetSortingOrder(order);
            Renderer drawn = countText ? countText.GetComponent<Renderer>() : null;
            if (drawn)
                drawn.sortingOrder = order;
        }
    }
}
