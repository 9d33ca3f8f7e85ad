using System.Collections.Generic;
using Battle;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Flow
{
    // The badge screen's character panels, one per party member after the leader, and the party's
    // currency count.
    public class PartyBadgePanels : MonoBehaviour
    {
        public List<CharacterBadgePanel> panels = new List<CharacterBadgePanel>();
        public ExplorationManager party;
        public sp2dTextMesh numberText;
        InventoryState watched;

        void OnEnable()
        {
            if (!party)
                party = ExplorationManager.Instance;
            List<PlayerCharacter> members = party ? party.GetParty() : new List<PlayerCharacter>();
            for (int i = 0; i < panels.Count; ++i)
            {
                CharacterBadgePanel panel = panels[i];
                if (!panel)
                    continue;
                bool has = i + 1 < members.Count && members[i + 1];
                panel.gameObject.SetActive(has);
                if (has)
                    panel.SetCharacter(members[i + 1]);
            }
            watched = GameProgress.GetInstance().GetInventory();
            watched.CurrencyChanged += ShowNumber;
            ShowNumber(watched.GetCurrency());
        }

        void OnDisable()
        {
            if (watched != null)
                watched.CurrencyChanged -= ShowNumber;
            watched = null;
        }

        void ShowNumber(int number)
        {
            if (numberText)
                numberText.SetText(number.ToString());
        }

        public void SetInteractable(bool enabledNow)
        {
            foreach (CharacterBadgePanel panel in panels)
            {
                if (!panel)
                    continue;
                foreach (BadgeSlot slot in new[] { panel.slotA, panel.slotB })
                    if (slot && slot.item)
                        slot.item.enabled = enabledNow;
            }
        }
    }
}
