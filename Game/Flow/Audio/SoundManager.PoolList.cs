using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NorvoEngine;

namespace Flow
{
    public partial class SoundManager
    {
        // The pool's records in order, in an array of one-field structs: a store into it needs no element
        // type check, which every store into an array of a class type costs (a take and a hand-back of a
        // sound move a record between two of these lists). A value held in a field of the manager (never
        // copied, never readonly), so its count and array are read from the manager itself.
        struct PoolList
        {
            struct Slot
            {
                public PooledSource entry;
            }

            Slot[] slots;
            int count;

            public PoolList(int capacity)
            {
                slots = new Slot[capacity];
                count = 0;
            }

            public int Count
            {
                [MethodImpl(MethodImplOptions.AggressiveInlining)]
                get { return count; }
            }

            public PooledSource this[int index]
            {
                [MethodImpl(MethodImplOptions.AggressiveInlining)]
                get { return slots[index].entry; }
            }

            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            public void Add(PooledSource entry)
            {
                if (count == slots.Length)
                    Grow();
                slots[count++].entry = entry;
            }

            void Grow() { System.Array.Resize(ref slots, count * 2); }

            // The last record, which leaves the list.
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            public PooledSource Pop()
            {
                PooledSource entry = slots[--count].entry;
                slots[count].entry = null;
                return entry;
            }

            // The last place of the record leaves the list (the newest is found first); answers whether
            // it was there.
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            public bool RemoveLast(PooledSource entry)
            {
                // Sounds mostly end last to first (a stop of all, a release pass).
                if (count > 0 && ReferenceEquals(slots[count - 1].entry, entry))
                {
                    slots[--count].entry = null;
                    return true;
                }
                return RemoveEarlier(entry);
            }

            bool RemoveEarlier(PooledSource entry)
            {
                for (int i = count - 1; i >= 0; --i)
                {
                    if (!ReferenceEquals(slots[i].entry, entry))
                        continue;
                    --count;
                    if (i < count)
                        System.Array.Copy(slots, i + 1, slots, i, count - i);
                    slots[count].entry = null;
                    return true;
                }
                return false;
            }

            // The sources of the records, in order, in a new list.
            public List<AudioSource> Sources()
            {
                var sources = new List<AudioSource>(count);
                for (int i = 0; i < count; ++i)
                    sources.Add(slots[i].entry.source);
                return sources;
            }
        }
    }
}
