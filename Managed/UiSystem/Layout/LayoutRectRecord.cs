// What the layout knows of one rect between frames: its layout components that count (inactive
// behaviours left out), the exclusion and containers found on it whether enabled or not, its game
// object (the rect must be alive when the record is made), its children's records as of the current layout run, and the boxed task that queues it as a
// layout root. Owned by LayoutComponents, which fills it; main thread only.
using System.Collections.Generic;

namespace NorvoEngine.UI
{
    sealed class LayoutRectRecord
    {
        public readonly RectTransform rect;
        // The rect's game object, which never changes: asking the engine for it costs a call each time.
        public readonly GameObject gameObject;
        public readonly List<Component> elements = new List<Component>();
        // The same elements as their interface, for the size queries, read by index (a list's indexer is
        // a real call each); the first elements.Count entries count.
        public ILayoutElement[] layoutElements = new ILayoutElement[0];
        // Self drivers first, each group in component order.
        public readonly List<Component> drivers = new List<Component>();
        // The children's records as of the current layout run, null for a child that is no
        // RectTransform; the first childCount entries count.
        public LayoutRectRecord[] childRecords = new LayoutRectRecord[0];
        public int childCount;
        // Boxed once: queueing the same root every frame allocates nothing.
        public readonly ICanvasElement task;
        public ILayoutExclusion exclusion;
        public bool hasContainer;
        // A container component whether enabled or not.
        public bool holdsAnyContainer;
        // Whether elements or drivers hold a component that is no UI component: one of those may be
        // destroyed without the layout hearing of it, where a UI component that counts is disabled first.
        public bool holdsForeignComponent;
        // Moves on whenever what the elements report may have changed: a refill, a container storing
        // its totals, a size hints component taking a new value.
        public int hintEpoch;
        // Whether every element reports only what moves hintEpoch: size hints components and the three
        // containers as they are (a subclass may answer anything). Only then are sizes kept.
        public bool hintsKnown;
        // One axis's resolved sizes, kept for the rest of the layout run sizesRun while hintEpoch stands:
        // a container asks for every child in the measure and again in the arrange of each axis.
        public int sizesRun = -1, sizesEpoch, sizesAxis;
        public float sizesMin, sizesPreferred, sizesFlexible;
        // The component generation the lists were filled at; -1 when they must be filled again.
        public int generation = -1;
        // How often the lists were filled: a pass walking them sees a refill.
        public int fillCount;
        // The layout run the record was last checked in, and the one the children were listed in.
        public int checkedRun = -1;
        public int childrenRun = -1;

        public LayoutRectRecord(RectTransform rect, ICanvasElement task)
        {
            this.rect = rect;
            this.task = task;
            gameObject = rect.gameObject;
        }

        // A component destroyed without being disabled first (an exclusion that was off, a plain
        // component) is noticed here rather than answered for.
        public bool HoldsDestroyedComponent()
        {
            // The bool tests are the engine's null test, shorter than == null.
            if (exclusion != null && !(Component)exclusion)
                return true;
            return holdsForeignComponent && (HoldsDestroyed(elements) || HoldsDestroyed(drivers));
        }

        static bool HoldsDestroyed(List<Component> components)
        {
            for (int i = 0; i < components.Count; ++i)
                if (!components[i])
                    return true;
            return false;
        }
    }
}
