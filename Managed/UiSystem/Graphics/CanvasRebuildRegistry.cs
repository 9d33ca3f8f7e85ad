// The one place stale layouts and graphics wait to be rebuilt: everything registered runs once, right
// before the canvases draw (and before a camera rendered on request), layout root-most first, then
// graphics. Created on first use and kept for the process; main thread only, nothing is locked.
//
//     CanvasRebuildRegistry.RegisterForGraphicRebuild(this); // Rebuild(BeforeRender) comes this frame
using System;
using System.Collections.Generic;

namespace NorvoEngine.UI
{
    public class CanvasRebuildRegistry
    {
        const string kRegisterRefused = "Trying to add an element for a graphic rebuild while the graphics are being rebuilt: ";
        const string kRemoveRefused = "Trying to remove an element from the rebuild queue while it is being rebuilt: ";

        static CanvasRebuildRegistry s_Instance;
        static readonly Comparison<ICanvasElement> s_ByHierarchyDepth = CompareByHierarchyDepth;

        readonly OrderedLookupSet<ICanvasElement> m_LayoutQueue = new OrderedLookupSet<ICanvasElement>();
        readonly OrderedLookupSet<ICanvasElement> m_GraphicQueue = new OrderedLookupSet<ICanvasElement>();
        // Graphics that asked during the graphic stages, queued for the next run.
        readonly List<ICanvasElement> m_PendingGraphics = new List<ICanvasElement>();
        readonly Predicate<ICanvasElement> m_NullOrDestroyed = element => element == null || element.IsDestroyed();
        bool m_RebuildingLayout;
        bool m_RebuildingGraphics;

        protected CanvasRebuildRegistry() { Canvas.willRenderCanvases += RunRebuilds; }

        public static CanvasRebuildRegistry instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new CanvasRebuildRegistry();
                return s_Instance;
            }
        }

        public static void RegisterForLayoutRebuild(ICanvasElement element) { instance.m_LayoutQueue.Add(element); }

        public static void RegisterForGraphicRebuild(ICanvasElement element)
        {
            CanvasRebuildRegistry registry = instance;
            // Logged and left to the next run: dropped, the graphic would keep its dirty flag and stay
            // stale until something else marked it again.
            if (registry.m_RebuildingGraphics)
            {
                Debug.LogError(kRegisterRefused + element);
                registry.m_PendingGraphics.Add(element);
                return;
            }
            registry.m_GraphicQueue.Add(element);
        }

        public static void UnregisterFromRebuild(ICanvasElement element)
        {
            CanvasRebuildRegistry registry = instance;
            if (registry.m_RebuildingLayout)
                Debug.LogError(kRemoveRefused + element);
            else
                registry.m_LayoutQueue.Remove(element);
            if (registry.m_RebuildingGraphics)
                Debug.LogError(kRemoveRefused + element);
            else
            {
                registry.m_GraphicQueue.Remove(element);
                registry.m_PendingGraphics.Remove(element);
            }
        }

        public static bool IsRebuildingLayout() { return instance.m_RebuildingLayout; }

        public static bool IsRebuildingGraphics() { return instance.m_RebuildingGraphics; }

        void RunRebuilds()
        {
            m_LayoutQueue.RemoveAll(m_NullOrDestroyed);
            m_GraphicQueue.RemoveAll(m_NullOrDestroyed);

            m_RebuildingLayout = true;
            m_LayoutQueue.Sort(s_ByHierarchyDepth);
            for (int stage = (int)CanvasRebuildStage.BeforeLayout; stage <= (int)CanvasRebuildStage.AfterLayout; ++stage)
                RunStage(m_LayoutQueue, (CanvasRebuildStage)stage);
            m_LayoutQueue.Clear();
            m_RebuildingLayout = false;

            m_RebuildingGraphics = true;
            for (int stage = (int)CanvasRebuildStage.BeforeRender; stage <= (int)CanvasRebuildStage.LastBeforeRender; ++stage)
                RunStage(m_GraphicQueue, (CanvasRebuildStage)stage);
            m_GraphicQueue.Clear();
            m_RebuildingGraphics = false;

            for (int i = 0; i < m_PendingGraphics.Count; ++i)
                m_GraphicQueue.Add(m_PendingGraphics[i]);
            m_PendingGraphics.Clear();
        }

        // The count is read anew for every element: one registered by a Rebuild call is visited later in
        // this stage and the following ones. Removal is refused while a stage runs, so indexes hold.
        static void RunStage(OrderedLookupSet<ICanvasElement> queue, CanvasRebuildStage stage)
        {
            for (int i = 0; i < queue.Count; ++i)
            {
                ICanvasElement element = queue[i];
                if (!IsValidForRebuild(element))
                    continue;
                try
                {
                    element.Rebuild(stage);
                }
                catch (Exception exception)
                {
                    Debug.LogException(exception, element.transform);
                }
            }
        }

        static bool IsValidForRebuild(ICanvasElement element)
        {
            if (element == null)
                return false;
            Object engineObject = element as Object;
            if ((object)engineObject != null)
                return engineObject != null;
            return true;
        }

        static int HierarchyDepth(Transform transform)
        {
            if (transform == null)
                return 0;
            int depth = 0;
            for (Transform parent = transform.parent; parent != null; parent = parent.parent)
                ++depth;
            return depth;
        }

        static int CompareByHierarchyDepth(ICanvasElement a, ICanvasElement b)
        {
            return HierarchyDepth(a.transform) - HierarchyDepth(b.transform);
        }
    }
}
