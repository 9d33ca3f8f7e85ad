// The layout components of rects, fetched from the engine once and kept in a record per rect: asking
// the engine for a rect's components costs more than everything else a layout pass does with it, and the
// passes and size queries ask for the same rects many times a frame. A record is filled again
// - always outside a layout run, so scripts' own queries see the components as they stand;
// - when a UI component that takes part in layout is enabled, disabled or destroyed (every record:
//   the component generation moves on);
// - when MarkForRebuild names the rect: that is the entry point every layout-relevant change calls, so
//   a script of another kind that implements a layout interface is seen once it marks its rect;
// - when one of the components it holds was destroyed.
// Within one task's run each record is checked once and children are listed once. Main thread only.
using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NorvoEngine.EventSystems;

namespace NorvoEngine.UI
{
    static class LayoutComponents
    {
        const int kFirstPruneCount = 256;

        static readonly Dictionary<int, LayoutRectRecord> s_Records = new Dictionary<int, LayoutRectRecord>();
        static readonly List<Component> s_Fetched = new List<Component>();
        static readonly List<int> s_DeadKeys = new List<int>();
        static readonly Predicate<Component> s_Inactive = IsInactiveBehaviour;
        static int s_Generation;
        static int s_Run;
        static bool s_InRun;
        static int s_PruneAt = kFirstPruneCount;

        public static void NoteComponentsChanged() { ++s_Generation; }

        public static void Forget(RectTransform rect)
        {
            LayoutRectRecord record;
            if (s_Records.TryGetValue(rect.GetInstanceID(), out record))
                record.generation = -1;
        }

        // One task's passes: records checked and children listed from here on are kept until the run
        // ends.
        public static void BeginRun()
        {
            ++s_Run;
            s_InRun = true;
        }

        public static void EndRun() { s_InRun = false; }

        // The run under way, -1 outside one. Asked for every size query: the runtime inlines it only when
        // told to.
        public static int currentRun
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { return s_InRun ? s_Run : -1; }
        }

        // What an element on the rect reports may have changed: sizes kept for it are stale.
        public static void NoteHintsChanged(RectTransform rect)
        {
            LayoutRectRecord record;
            if ((object)rect != null && s_Records.TryGetValue(rect.GetInstanceID(), out record))
                ++record.hintEpoch;
        }

        // The rect's record as it is, created when missing; nothing is fetched.
        public static LayoutRectRecord Record(RectTransform rect)
        {
            LayoutRectRecord record;
            if (s_Records.TryGetValue(rect.GetInstanceID(), out record))
                return record;
            if (s_Records.Count >= s_PruneAt)
                PruneDestroyedRects();
            record = new LayoutRectRecord(rect, LayoutRebuildTask.Boxed(rect));
            s_Records.Add(rect.GetInstanceID(), record);
            return record;
        }

        // Whether the record was checked in this run at the current generation, so its lists stand.
        // Asked in the passes' inner loops: the runtime inlines it only when told to.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static bool IsCurrent(LayoutRectRecord record)
        {
            return s_InRun && record.checkedRun == s_Run && record.generation == s_Generation;
        }

        public static LayoutRectRecord Filled(RectTransform rect) { return Refreshed(Record(rect)); }

        public static LayoutRectRecord Refreshed(LayoutRectRecord record)
        {
            if (IsCurrent(record))
                return record;
            // Most records hold nothing that could be destroyed unheard of: they are spared the call.
            if (record.generation != s_Generation || !s_InRun ||
                ((record.exclusion != null || record.holdsForeignComponent) && record.HoldsDestroyedComponent()))
                Fill(record);
            record.checkedRun = s_Run;
            return record;
        }

        // Lists the rect's children for the run as records: the first childCount entries of
        // childRecords, null for a plain transform (which ends a pass's branch). The array is rewritten
        // in place and read by index: the passes walk it for every rect, and a list's indexer is a real
        // call each. A child found where it was last run keeps its record without a look-up, since a
        // live rect's record stays in the table.
        public static void ListChildren(LayoutRectRecord record)
        {
            if (record.childrenRun == s_Run && s_InRun)
                return;
            RectTransform rect = record.rect;
            int count = rect.childCount;
            if (record.childRecords.Length < count)
                Array.Resize(ref record.childRecords, Math.Max(count, 2 * record.childRecords.Length));
            LayoutRectRecord[] records = record.childRecords;
            for (int i = 0; i < count; ++i)
            {
                RectTransform child = rect.GetChild(i) as RectTransform;
                LayoutRectRecord known = i < record.childCount ? records[i] : null;
                if (known != null && (object)known.rect == (object)child)
                    continue;
                records[i] = !child ? null : Record(child);
            }
            for (int i = count; i < record.childCount; ++i)
                records[i] = null;
            record.childCount = count;
            record.childrenRun = s_Run;
        }

        public static void DropInactiveBehaviours(List<Component> components) { components.RemoveAll(s_Inactive); }

        static void Fill(LayoutRectRecord record)
        {
            // Stale entries would keep destroyed components reachable.
            Array.Clear(record.layoutElements, 0, record.elements.Count);
            record.elements.Clear();
            record.drivers.Clear();
            record.exclusion = null;
            record.hasContainer = false;
            record.holdsAnyContainer = false;
            record.holdsForeignComponent = false;
            record.hintsKnown = true;
            ++record.hintEpoch;
            s_Fetched.Clear();
            record.rect.GetComponents(typeof(Component), s_Fetched);
            int selfDrivers = 0;
            for (int i = 0; i < s_Fetched.Count; ++i)
            {
                Component component = s_Fetched[i];
                // Found whether enabled or not: a disabled exclusion still excludes.
                if (record.exclusion == null)
                    record.exclusion = component as ILayoutExclusion;
                if (component is ILayoutContainer)
                    record.holdsAnyContainer = true;
                if (!(component is ILayoutElement || component is ILayoutDriver || component is ILayoutContainer) ||
                    IsInactiveBehaviour(component))
                    continue;
                if (!(component is UIComponentBase))
                    record.holdsForeignComponent = true;
                ILayoutElement element = component as ILayoutElement;
                if (element != null)
                {
                    if (record.layoutElements.Length == record.elements.Count)
                        Array.Resize(ref record.layoutElements, Math.Max(2, 2 * record.layoutElements.Length));
                    record.layoutElements[record.elements.Count] = element;
                    record.elements.Add(component);
                    if (!ReportsOnlyStoredHints(component))
                        record.hintsKnown = false;
                }
                // Self drivers first, as the control pass calls them.
                if (component is ILayoutSelfDriver && component is ILayoutDriver)
                    record.drivers.Insert(selfDrivers++, component);
                else if (component is ILayoutDriver)
                    record.drivers.Add(component);
                if (component is ILayoutContainer)
                    record.hasContainer = true;
            }
            s_Fetched.Clear();
            record.generation = s_Generation;
            ++record.fillCount;
        }

        static bool ReportsOnlyStoredHints(Component component)
        {
            Type type = component.GetType();
            return type == typeof(LayoutSizeHints) || type == typeof(RowLayoutContainer) ||
                   type == typeof(ColumnLayoutContainer) || type == typeof(CellGridLayoutContainer);
        }

        static bool IsInactiveBehaviour(Component component)
        {
            Behaviour behaviour = component as Behaviour;
            return behaviour != null && (!behaviour.enabled || !behaviour.isActiveAndEnabled);
        }

        // Records of destroyed rects go once the table has doubled since the last sweep.
        static void PruneDestroyedRects()
        {
            s_DeadKeys.Clear();
            foreach (KeyValuePair<int, LayoutRectRecord> entry in s_Records)
                if (entry.Value.rect == null)
                    s_DeadKeys.Add(entry.Key);
            for (int i = 0; i < s_DeadKeys.Count; ++i)
                s_Records.Remove(s_DeadKeys[i]);
            s_DeadKeys.Clear();
            s_PruneAt = Math.Max(kFirstPruneCount, 2 * s_Records.Count);
        }
    }
}
