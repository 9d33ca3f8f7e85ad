using NorvoEngine;

namespace Persistence
{
    // Shows and hides the four linked slots of a party screen: the SlotHolder on the given component's
    // object and the SlotLinkHolder on each slot. Missing holders, slots and links are skipped.
    public static class SlotLinks
    {
        const int kA = 0, kB = 1, kC = 2, kD = 3;
        static readonly int[] kShowOrder = { kC, kA, kD, kB };
        // Party member 1 to 4 leaves slot D, B, C, A.
        static readonly int[] kSlotOfMember = { kD, kB, kC, kA };

        public static void ShowAll(Component component)
        {
            GameObject[] slots = SlotsOf(component);
            if (slots == null)
                return;
            foreach (int slot in kShowOrder)
            {
                if (!slots[slot])
                    continue;
                slots[slot].SetActive(true);
                SetOwnLinks(slots, slot, true);
            }
        }

        public static void Hide(Component component, int member)
        {
            if (member < 1 || member > kSlotOfMember.Length)
                return;
            GameObject[] slots = SlotsOf(component);
            if (slots == null)
                return;
            int slot = kSlotOfMember[member - 1];
            if (slots[slot])
            {
                slots[slot].SetActive(false);
                SetOwnLinks(slots, slot, false);
            }
            // The links of the other pair that end at this slot.
            int first = slot < kC ? kC : kA;
            for (int other = first; other < first + 2; ++other)
                SetActive(LinkBetween(slots, other, slot), false);
        }

        static GameObject[] SlotsOf(Component component)
        {
            SlotHolder holder = component ? component.GetComponent<SlotHolder>() : null;
            if (!holder)
                return null;
            return new[] { holder.slotA, holder.slotB, holder.slotC, holder.slotD };
        }

        static void SetOwnLinks(GameObject[] slots, int slot, bool active)
        {
            int first = slot < kC ? kC : kA;
            for (int other = first; other < first + 2; ++other)
                SetActive(LinkBetween(slots, slot, other), active);
        }

        // The link drawn on slot from towards slot to, or null.
        static GameObject LinkBetween(GameObject[] slots, int from, int to)
        {
            SlotLinkHolder links = slots[from] ? slots[from].GetComponent<SlotLinkHolder>() : null;
            if (!links)
                return null;
            switch (to)
            {
                case kA: return links.linkToA;
                case kB: return links.linkToB;
                case kC: return links.linkToC;
                default: return links.linkToD;
            }
        }

        static void SetActive(GameObject gameObject, bool active)
        {
            if (gameObject)
                gameObject.SetActive(active);
        }
    }
}
