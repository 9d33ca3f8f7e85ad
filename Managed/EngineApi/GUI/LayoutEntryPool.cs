// The plain entries and groups of layout trees that a Layout event replaced, handed out again to the next
// Layout event instead of new objects: a page rebuilds its whole tree in every Layout event.
using System.Collections.Generic;

namespace NorvoEngine
{
    internal static class LayoutEntryPool
    {
        // More than a large page holds; a tree beyond that leaves the rest to the collector.
        const int kMaxEntries = 4096, kMaxGroups = 512;
        static readonly Stack<GUILayoutEntry> s_Entries = new Stack<GUILayoutEntry>();
        static readonly Stack<GUILayoutGroup> s_Groups = new Stack<GUILayoutGroup>();
        static readonly Stack<GUILayoutGroup> s_Walk = new Stack<GUILayoutGroup>();

        // As new GUILayoutEntry(minWidth, maxWidth, minHeight, maxHeight, style, options) with the style's
        // settings already read.
        internal static GUILayoutEntry Entry(float minWidth, float maxWidth, float minHeight, float maxHeight,
                                             GUIStyle style, LayoutStyleSettings settings, GUILayoutOption[] options)
        {
            GUILayoutEntry entry = s_Entries.Count > 0 ? s_Entries.Pop() : new GUILayoutEntry();
            entry.Reset(minWidth, maxWidth, minHeight, maxHeight, style, settings, options);
            return entry;
        }

        // As new GUILayoutEntry(minWidth, maxWidth, minHeight, maxHeight, style, options).
        internal static GUILayoutEntry Entry(float minWidth, float maxWidth, float minHeight, float maxHeight,
                                             GUIStyle style, GUILayoutOption[] options)
        {
            return Entry(minWidth, maxWidth, minHeight, maxHeight, style, style.layoutSettings, options);
        }

        // As a new GUILayoutGroup whose style is then set to style.
        internal static GUILayoutGroup Group(GUIStyle style)
        {
            if (s_Groups.Count == 0)
            {
                var group = new GUILayoutGroup();
                group.style = style;
                return group;
            }
            GUILayoutGroup reused = s_Groups.Pop();
            reused.Reset(style);
            return reused;
        }

        // Takes back a tree nothing reads any more. Only the two plain classes come back, and nothing below
        // another kind of group (a scroll view's group stays whole for whoever still holds it).
        internal static void Recycle(GUILayoutGroup root)
        {
            if (root == null || root.GetType() != typeof(GUILayoutGroup))
                return;
            s_Walk.Push(root);
            while (s_Walk.Count > 0)
            {
                GUILayoutGroup group = s_Walk.Pop();
                List<GUILayoutEntry> entries = group.entries;
                for (int i = 0; i < entries.Count; ++i)
                {
                    GUILayoutEntry entry = entries[i];
                    if (entry.GetType() == typeof(GUILayoutGroup))
                        s_Walk.Push((GUILayoutGroup)entry);
                    else if (entry.GetType() == typeof(GUILayoutEntry) && s_Entries.Count < kMaxEntries)
                    {
                        entry.Release();
                        s_Entries.Push(entry);
                    }
                }
                entries.Clear();
                group.Release();
                if (s_Groups.Count < kMaxGroups)
                    s_Groups.Push(group);
            }
        }
    }
}
