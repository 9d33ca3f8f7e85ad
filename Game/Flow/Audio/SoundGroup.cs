using System;
using System.Runtime.CompilerServices;
using NorvoEngine;

namespace Flow
{
    // A named set of the audio manager's sources that share a volume and a mute switch. The manager
    // keeps the source list; a muted group reads volume 0 whatever its volume is.
    public class SoundGroup
    {
        public readonly SourceList sources = new SourceList();
        float volume;
        bool muted;

        public SoundGroup() : this(1f) { }

        public SoundGroup(float volume) { this.volume = volume; }

        public float GetVolume() { return muted ? 0f : volume; }

        public void SetVolume(float value)
        {
            if (value != volume)
                volume = value;
        }

        public bool IsMuted() { return muted; }

        public void SetMute(bool value)
        {
            if (value != muted)
                muted = value;
        }

        // The group's sources in the order they joined, in an array of one-field structs: a store into it
        // needs no element type check, which every store into an array of a class type costs (every
        // grouped play adds a source and its release takes it out again).
        public sealed class SourceList
        {
            struct Slot
            {
                public AudioSource source;
            }

            Slot[] slots = new Slot[8];
            int count;

            public int Count
            {
                [MethodImpl(MethodImplOptions.AggressiveInlining)]
                get { return count; }
            }

            public AudioSource this[int index]
            {
                get
                {
                    if ((uint)index >= (uint)count)
                        throw new ArgumentOutOfRangeException("index");
                    return slots[index].source;
                }
            }

            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            public void Add(AudioSource source)
            {
                if (count == slots.Length)
                    Grow();
                slots[count++].source = source;
            }

            void Grow() { Array.Resize(ref slots, count * 2); }

            // The last place that holds the source leaves the list (the newest is found first); answers
            // whether there was one. A place holds the source when it is the same object or one with its
            // instance id.
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            public bool RemoveLast(AudioSource source)
            {
                // Sounds mostly end last to first (a stop of all, a release pass).
                if (count > 0 && ReferenceEquals(slots[count - 1].source, source))
                {
                    slots[--count].source = null;
                    return true;
                }
                return RemoveEarlier(source);
            }

            bool RemoveEarlier(AudioSource source)
            {
                int i = LastIndexOf(source);
                if (i < 0)
                    return false;
                --count;
                if (i < count)
                    Array.Copy(slots, i + 1, slots, i, count - i);
                slots[count].source = null;
                return true;
            }

            int LastIndexOf(AudioSource source)
            {
                if (ReferenceEquals(source, null))
                    return -1;
                int id = source.GetInstanceID();
                for (int i = count - 1; i >= 0; --i)
                {
                    AudioSource entry = slots[i].source;
                    if (ReferenceEquals(entry, source) || (!ReferenceEquals(entry, null) && entry.GetInstanceID() == id))
                        return i;
                }
                return -1;
            }
        }
    }
}
