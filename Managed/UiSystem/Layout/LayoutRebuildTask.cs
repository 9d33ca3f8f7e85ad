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
            RunLayoutCalculation(m_Rect, s_MeasureHorizontal);
            RunLayoutControl(m_Rect, s_DriveHorizontal);
            RunLayoutCalculation(m_Rect, s_MeasureVertical);
            RunLayoutControl(m_Rect, s_DriveVertical);
        }

        public static void MarkForRebuild(RectTransform rect)
        {
            if (rect == null)
                return;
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

        public static void QueueLayoutRoot(RectTransform rect)
        {
            if (rect == null)
                return;
            CanvasRebuildRegistry.RegisterForLayoutRebuild(new LayoutRebuildTask(rect));
        }

        // Bottom-up: a rect without layout elements ends its branch, so nothing below it is measured.
        public static void RunLayoutCalculation(RectTransform rect, Action<Component> action)
        {
            if (rect == null)
                return;
            List<Component> elements = LayoutComponents.Elements(rect);
            if (elements.Count > 0)
            {
                for (int i = 0; i < rect.childCount; ++i)
                    RunLayoutCalculation(rect.GetChild(i) as RectTransform, action);
                for (int i = 0; i < elements.Count; ++i)
                    action(elements[i]);
            }
            SharedListPool<Component>.Release(elements);
        }

        // Top-down: the rect's self drivers first, then its other drivers, then its children.
        public static void RunLayoutControl(RectTransform rect, Action<Component> action)
        {
            if (rect == null)
                return;
            List<Component> drivers = LayoutComponents.Drivers(rect);
            if (drivers.Count > 0)
            {
                for (int i = 0; i < drivers.Count; ++i)
                    if (drivers[i] is ILayoutSelfDriver)
                        action(drivers[i]);
                for (int i = 0; i < drivers.Count; ++i)
                    if (!(drivers[i] is ILayoutSelfDriver))
                        action(drivers[i]);
                for (int i = 0; i < rect.childCount; ++i)
                    RunLayoutControl(rect.GetChild(i) as RectTransform, action);
            }
            SharedListPool<Component>.Release(drivers);
        }

        public static void DropInactiveBehaviours(List<Component> components) { LayoutComponents.DropInactiveBehaviours(components); }

        public static bool IsContainerParent(RectTransform rect) { return rect != null && AnyAndRelease(LayoutComponents.Containers(rect)); }

        public static bool HasDriver(RectTransform rect) { return rect != null && AnyAndRelease(LayoutComponents.Drivers(rect)); }

        static bool AnyAndRelease(List<Component> components)
        {
            bool any = components.Count > 0;
            SharedListPool<Component>.Release(components);
            return any;
        }

        public bool Equals(LayoutRebuildTask other) { return m_Rect == other.m_Rect; }

        public override bool Equals(object other) { return other is LayoutRebuildTask && Equals((LayoutRebuildTask)other); }

        public override int GetHashCode() { return (object)m_Rect == null ? 0 : m_Rect.GetHashCode(); }

        public override string ToString() { return "(Layout Rebuilder for) " + m_Rect; }
    }
}
