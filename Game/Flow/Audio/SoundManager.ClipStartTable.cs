using System.Runtime.CompilerServices;

namespace Flow
{
    public partial class SoundManager
    {
        // Each clip's last scheduled start by the clip's instance id, in one open-addressed array that
        // keeps a quarter to a half of its slots free. The repeat guard reads and writes it on every play;
        // the generic dictionary's comparer calls cost more than the guard itself. Id 0 (no object) marks
        // an empty slot. A value held in a field of the manager (never copied, never readonly).
        struct ClipStartTable
        {
            struct Slot
            {
                public int id;
                public float time;
            }

            Slot[] slots;
            int count;

            public ClipStartTable(int initialSlots)
            {
                slots = new Slot[initialSlots];
                count = 0;
            }

            // Records start for the clip and answers true, unless the clip's previous start lies less than
            // the interval before it: then it answers false and records nothing. Compared in double
            // precision, so a start exactly one interval later passes.
            public bool Admit(int id, float start, float interval)
            {
                // The array in a local: the probe reads it once rather than through the table at every step.
                Slot[] table = slots;
                int mask = table.Length - 1;
                int slot = Home(id, mask);
                int found;
                while ((found = table[slot].id) != id && found != 0)
                    slot = (slot + 1) & mask;
                if (found == id)
                {
                    if ((double)start - (double)table[slot].time < (double)interval)
                        return false;
                    table[slot].time = start;
                    return true;
                }
                if ((count + 1) * 2 > slots.Length)
                {
                    Grow();
                    slot = Find(id);
                }
                slots[slot].id = id;
                slots[slot].time = start;
                ++count;
                return true;
            }

            public void Remove(int id)
            {
                int slot = Find(id);
                if (id == 0 || slots[slot].id != id)
                    return;
                // Later members of the run move back into the hole when their home lies at or before it,
                // so every lookup still finds its id before an empty slot.
                int mask = slots.Length - 1;
                int hole = slot;
                for (int next = (hole + 1) & mask; slots[next].id != 0; next = (next + 1) & mask)
                {
                    int home = Home(slots[next].id, mask);
                    if (((next - home) & mask) >= ((next - hole) & mask))
                    {
                        slots[hole] = slots[next];
                        hole = next;
                    }
                }
                slots[hole] = new Slot();
                --count;
            }

            // The slot holding the id, or the empty slot where it would go.
            int Find(int id)
            {
                int mask = slots.Length - 1;
                int slot = Home(id, mask);
                while (slots[slot].id != id && slots[slot].id != 0)
                    slot = (slot + 1) & mask;
                return slot;
            }

            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            static int Home(int id, int mask)
            {
                uint hash = (uint)id * 2654435769u;
                return (int)(hash ^ (hash >> 16)) & mask;
            }

            void Grow()
            {
                Slot[] old = slots;
                slots = new Slot[old.Length * 2];
                foreach (Slot entry in old)
                    if (entry.id != 0)
                        slots[Find(entry.id)] = entry;
            }
        }
    }
}
