using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Flow
{
    // The HUD count of collectibles: it slides in when the count changes, shows the count (yellow
    // once the purse is full) and one icon with a count per kind of key held, and slides out by itself.
    public class CollectiblesPanel : MonoBehaviour
    {
        public const string kSlideInClip = "SlideIn";
        public const string kSlideOutClip = "SlideOut";
        public const string kPulseClip = "Pulse";
        // Seconds the panel stays after a change.
        public const float kChangeDisplayTime = 1.0f;
        public static readonly Color kFullColour = new Color(1f, 0.921568632f, 0.0156862754f, 1f);
        // The icon sits this far left of the number and this far up, in text units.
        const float kIconGap = 12f;
        const float kIconRise = 4f;

        // By item kind 0-4.
        static readonly string[] kItemIcons = { "key_bronze", "key_silver", "key_gold", "key_crystal", "key_spare" };

        public Animation animationComponent;
        public sp2dBaseSprite icon;
        public sp2dTextMesh countText;
        public List<sp2dBaseSprite> itemIcons = new List<sp2dBaseSprite>();
        public List<sp2dTextMesh> itemCounts = new List<sp2dTextMesh>();
        public int autoHide = 1;
        public int count = -1;
        public bool shown;
        public float displayTime;
        InventoryState inventory;

        public static string ItemIconOf(int kind) { return kind >= 0 && kind < kItemIcons.Length ? kItemIcons[kind] : null; }

        public int GetAutoHide() { return autoHide; }
        public int GetCount() { return count; }
        public bool IsShown() { return shown; }

        void OnEnable()
        {
            inventory = GameProgress.GetInstance().GetInventory();
            inventory.CurrencyChanged += OnCountChanged;
            inventory.CurrencyCapChanged += OnCapChanged;
            inventory.Changed += RefreshItems;
            SetCount(inventory.GetCurrency());
            RefreshItems();
        }

        void OnDisable()
        {
            if (inventory == null)
                return;
            inventory.CurrencyChanged -= OnCountChanged;
            inventory.CurrencyCapChanged -= OnCapChanged;
            inventory.Changed -= RefreshItems;
            inventory = null;
        }

        void Play(string clip)
        {
            if (animationComponent && animationComponent.GetClip(clip))
                animationComponent.Play(clip);
        }

        public void Show(float seconds)
        {
            if (shown)
                return;
            Play(kSlideInClip);
            shown = true;
            displayTime = seconds;
        }

        public void Hide()
        {
            if (!shown)
                return;
            Play(kSlideOutClip);
            shown = false;
        }

        public void OnCountChanged(int n)
        {
            SetCount(n);
            if (!shown)
                Show(0f);
            displayTime = kChangeDisplayTime;
        }

        void OnCapChanged(int cap) { RefreshCount(); }

        public void SetCount(int n)
        {
            count = n;
            RefreshCount();
        }

        public void SetAutoHide(int value)
        {
            if (value != autoHide)
                autoHide = value;
        }

        void RefreshCount()
        {
            if (countText)
            {
                string digits = count.ToString();
                countText.SetText(digits);
                bool full = inventory != null && inventory.GetCurrency() >= inventory.GetCurrencyCap();
                countText.SetColor(full ? kFullColour : Color.white);
                if (icon)
                    icon.transform.localPosition = countText.transform.localPosition +
                                                   new Vector3(-countText.EstimateBoundsForString(digits).size.x - kIconGap,
                                                               kIconRise, 0f);
            }
            Play(kPulseClip);
        }

        public void RefreshItems()
        {
            int slot = 0;
            if (inventory != null)
                foreach (KeyValuePair<KeyType, int> held in SortedKeys())
                {
                    if (held.Value <= 0)
                        continue;
                    if (slot >= itemIcons.Count)
                        break;
                    sp2dBaseSprite sprite = itemIcons[slot];
                    if (sprite)
                    {
                        sprite.gameObject.SetActive(true);
                        string iconName = ItemIconOf((int)held.Key);
                        if (iconName != null)
                            sprite.SetSpriteByName(iconName);
                    }
                    if (slot < itemCounts.Count && itemCounts[slot])
                    {
                        itemCounts[slot].gameObject.SetActive(true);
                        itemCounts[slot].SetText(held.Value.ToString());
                    }
                    ++slot;
                }
            for (int i = slot; i < itemIcons.Count; ++i)
            {
                if (itemIcons[i])
                    itemIcons[i].gameObject.SetActive(false);
                if (i < itemCounts.Count && itemCounts[i])
                    itemCounts[i].gameObject.SetActive(false);
            }
        }

        List<KeyValuePair<KeyType, int>> SortedKeys()
        {
            var held = new List<KeyValuePair<KeyType, int>>(inventory.GetKeys());
            held.Sort((a, b) => ((int)a.Key).CompareTo((int)b.Key));
            return held;
        }

        void Update()
        {
            if (autoHide == 0 || !shown || displayTime <= 0f)
                return;
            displayTime -= Time.deltaTime;
            if (displayTime <= 0f)
            {
                displayTime = 0f;
                Hide();
            }
        }
    }
}
