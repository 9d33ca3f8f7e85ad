// The layout of one root rect, queued with the canvas rebuild registry: a change marks the outermost
// container above it, and in the registry's Layout stage the tree is measured bottom-up and driven
// top-down, all widths before any height (so heights may depend on widths). Two tasks of the same
// rect are equal, so a root is laid out once per run however often it was marked. Main thread only.
//
//     LayoutRebuildTask.MarkForRebuild(rectTransform); // after a change that moves or resizes children
using System;
using System.Collections.Generic;

namespace NorvoEngine.UI
{
    public struct LayoutRebuildTask : ICanvasElement, IEquatable<LayoutRebuildTask>
    {
        // Created once: the passes allocate nothing per frame.
        static readonly Action<Component> s_MeasureHorizontal = component => ((ILayoutElement)component).MeasureHorizontal();
        static readonly Action<Component> s_MeasureVertical = component => ((ILayoutElement)component).MeasureVertical();
        static readonly Action<Component> s_DriveHorizontal = component => ((ILayoutDriver)component).DriveHorizontal();
        static readonly Action<Component> s_DriveVertical = component => ((ILayoutDriver)component).DriveVertical();

        readonly RectTransform m_Rect;

        static LayoutRebuildTask() { RectTransform.reapplyDrivenProperties += MarkForRebuild; }

        LayoutRebuildTask(RectTransform rect) { m_Rect = rect; }

        public Transform transform { get { return m_Rect; } }

        public bool IsDestroyed() { return m_Rect == null; }

        public void Rebuild(CanvasRebuildStage executing)
        {
            if (executing != CanvasRebuildStage.Layout)
                return;
            LayoutComponents.BeginRun();
            try
            {
                RunLayoutCalculation(m_Rect, s_MeasureHorizontal);
                RunLayoutControl(m_Rect, s_DriveHorizontal);
                RunLayoutCalculation(m_Rect, s_MeasureVertical);
                RunLayoutControl(m_Rect, s_DriveVertical);
            }
            finally
            {
                LayoutComponents.EndRun();
            }
        }

        public static void MarkForRebuild(RectTransform rect)
        {
            if (rect == null)
                return;
            // The rect's components may be what changed, unless the layout pass itself resized the rect (a
            // size driver beside a container): refilling its record then would end that pass before the
            // container on the same rect had laid out its children.
            if (!CanvasRebuildRegistry.IsRebuildingLayout())
                LayoutComponents.Forget(rect);
            RectTransform root = rect;
            while (true)
            {
                RectTransform parent = root.parent as RectTransform;
                if (!IsContainerParent(parent))
                    break;
                root = parent;
            }
            // A rect with no container above it and no driver of its own needs no layout.
            if (root == rect && !HasDriver(rect))
                return;
            QueueLayoutRoot(root);
        }

        // The task is boxed once per rect and kept with the rect's layout record, so queueing a root
        // every frame allocates nothing.
        public static void QueueLayoutRoot(RectTransform rect)
        {
            if (rect == null)
                return;
            CanvasRebuildRegistry.RegisterForLayoutRebuild(LayoutComponents.Record(rect).task);
        }

        internal static ICanvasElement Boxed(RectTransform rect) { return new LayoutRebuildTask(rect); }

        // Bottom-up: a rect without layout elements ends its branch, so nothing below it is measured.
        public static void RunLayoutCalculation(RectTransform rect, Action<Component> action)
        {
            if (rect != null)
                RunCalculation(LayoutComponents.Record(rect), action);
        }

        // Top-down: the rect's self drivers first, then its other drivers, then its children.
        public static void RunLayoutControl(RectTransform rect, Action<Component> action)
        {
            if (rect != null)
                RunControl(LayoutComponents.Record(rect), action);
        }

        // The passes walk the rects' records, which keep each rect's children for the run; a child
        // destroyed during the run ends its branch. An action that
        // makes a record fill again (it enabled a component, say) ends that record's own loop: the lists
        // it walked were rewritten.
        static void RunCalculation(LayoutRectRecord record, Action<Component> action)
        {
            // !rect: the engine's null test, shorter than == null where every rect of the tree is asked.
            if (record == null || !record.rect || LayoutComponents.Refreshed(record).elements.Count == 0)
                return;
            int fills = record.fillCount;
            // Read anew each step, as the listing may be redone by a nested run.
            LayoutComponents.ListChildren(record);
            for (int i = 0; i < record.childCount; ++i)
            {
                // A child already checked in this run without elements ends its branch: most leaves of a
                // big container are passed over without a call.
                LayoutRectRecord child = record.childRecords[i];
                if (child != null && (!LayoutComponents.IsCurrent(child) || child.elements.Count > 0))
                    RunCalculation(child, action);
            }
            // The passes' own actions are made straight on the element: one interface call instead of
            // the delegate's call, a cast and that call.
            bool horizontal = (object)action == (object)s_MeasureHorizontal;
            bool vertical = (object)action == (object)s_MeasureVertical;
            List<Component> elements = record.elements;
            for (int i = 0; i < elements.Count && record.fillCount == fills; ++i)
            {
                if (horizontal)
                    record.layoutElements[i].MeasureHorizontal();
                else if (vertical)
                    record.layoutElements[i].MeasureVertical();
                else
                    action(elements[i]);
            }
        }

        static void RunControl(LayoutRectRecord record, Action<Component> action)
        {
            if (record == null || !record.rect || LayoutComponents.Refreshed(record).drivers.Count == 0)
                return;
            int fills = record.fillCount;
            // The record keeps the self drivers first.
            List<Component> drivers = record.drivers;
            for (int i = 0; i < drivers.Count && record.fillCount == fills; ++i)
                action(drivers[i]);
            LayoutComponents.ListChildren(record);
            for (int i = 0; i < record.childCount; ++i)
            {
                LayoutRectRecord child = record.childRecords[i];
                if (child != null && (!LayoutComponents.IsCurrent(child) || child.drivers.Count > 0))
                    RunControl(child, action);
            }
        }

        public static void DropInactiveBehaviours(List<Component> components) { LayoutComponents.DropInactiveBehaviours(components); }

        public static bool IsContainerParent(RectTransform rect) { return rect != null && LayoutComponents.Filled(rect).hasContainer; }

        public static bool HasDriver(RectTransform rect) { return rect != null && LayoutComponents.Filled(rect).drivers.Count > 0; }

        public bool Equals(LayoutRebuildTask other) { return m_Rect == other.m_Rect; }

        public override bool Equals(object other) { return other is LayoutRebuildTask && Equals((LayoutRebuildTask)other); }

        public override int GetHashCode() { return (object)m_Rect == null ? 0 : m_Rect.GetHashCode(); }

        public override string ToString() { return "(Layout Rebuilder for) " + m_Rect; }
    }
}
