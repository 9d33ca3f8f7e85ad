using System;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // A party member's badge slots. Each equipped slot owns one CharacterBadge component on this object,
    // from Equip until Unequip destroys it; equipped[i] is null exactly when data.badgeIds[i] is -1.
    public class CharacterBadges : MonoBehaviour
    {
        public const int kEmptySlot = -1;

        public List<CharacterBadge> equipped = new List<CharacterBadge>();
        public CharacterBadgesData data = new CharacterBadgesData();
        public event Action<int, Badge> BadgeEquipped;
        public event Action<int, Badge> BadgeUnequipped;
        public int slotCount = 1;

        public void ResetSlots()
        {
            data.badgeIds = new List<int>();
            equipped = new List<CharacterBadge>();
            for (int i = 0; i < slotCount; i++)
            {
                data.badgeIds.Add(kEmptySlot);
                equipped.Add(null);
            }
        }

        // Takes the saved list itself, so a slot added later is in the next save.
        public void LoadBadges(CharacterBadgesData saved)
        {
            if (saved == null)
                return;
            if (saved.badgeIds == null)
                saved.badgeIds = new List<int>();
            data = saved;
            slotCount = saved.badgeIds.Count;
            equipped = new List<CharacterBadge>();
            for (int i = 0; i < slotCount; i++)
                equipped.Add(null);
            ExplorationManager manager = ExplorationManager.Instance;
            ItemTable items = manager ? manager.itemTable : null;
            for (int i = 0; i < slotCount; i++)
            {
                int id = saved.badgeIds[i];
                if (id == kEmptySlot)
                    continue;
                Badge badge = items ? items.GetItem(id) as Badge : null;
                if (badge)
                    Equip(i, badge);
                else
                    Debug.LogError("CharacterBadges " + name + ": no badge with id " + id + " for slot " + i);
            }
        }

        public void Equip(int slot, Badge badge)
        {
            if (slot < 0 || slot >= slotCount || !badge)
                return;
            Grow();
            data.badgeIds[slot] = badge.id;
            CharacterBadge worn = gameObject.AddComponent<CharacterBadge>();
            worn.SetBadge(badge);
            equipped[slot] = worn;
            Action<int, Badge> handlers = BadgeEquipped;
            if (handlers != null)
                handlers(slot, badge);
        }

        public void Unequip(int slot)
        {
            if (slot < 0 || slot >= slotCount)
                return;
            Grow();
            data.badgeIds[slot] = kEmptySlot;
            CharacterBadge worn = equipped[slot];
            if (worn)
                DestroyImmediate(worn);
            equipped[slot] = null;
            Action<int, Badge> handlers = BadgeUnequipped;
            if (handlers != null)
                handlers(slot, null);
        }

        public void UnequipAll()
        {
            for (int i = 0; i < slotCount; i++)
                Unequip(i);
        }

        public void AddSlot()
        {
            Grow();
            data.badgeIds.Add(kEmptySlot);
            equipped.Add(null);
            slotCount++;
        }

        public Badge GetBadge(int slot)
        {
            if (slot < 0 || slot >= slotCount || slot >= equipped.Count)
                return null;
            CharacterBadge worn = equipped[slot];
            return worn ? worn.badge : null;
        }

        // Before ResetSlots or LoadBadges ran the lists may be shorter than slotCount.
        void Grow()
        {
            while (data.badgeIds.Count < slotCount)
                data.badgeIds.Add(kEmptySlot);
            while (equipped.Count < slotCount)
                equipped.Add(null);
        }
    }
}
