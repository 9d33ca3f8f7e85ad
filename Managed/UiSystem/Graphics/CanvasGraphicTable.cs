// Which graphics each canvas draws, so that a canvas's raycaster tests only its own. Graphics register
// under their nearest canvas when enabled or reparented and unregister when disabled or about to be
// reparented. Sets are made on first use and kept, also for destroyed canvases. Main thread only.
using System.Collections.Generic;

namespace NorvoEngine.UI
{
    public class CanvasGraphicTable
    {
        static CanvasGraphicTable s_Instance;
        static readonly List<Graphic> s_EmptyList = new List<Graphic>();

        // Keys are the canvases as objects: one entry per canvas, found by reference.
        readonly Dictionary<Canvas, OrderedLookupSet<Graphic>> m_GraphicsByCanvas =
            new Dictionary<Canvas, OrderedLookupSet<Graphic>>(ReferenceComparer.instance);

        protected CanvasGraphicTable() { }

        public static CanvasGraphicTable instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new CanvasGraphicTable();
                return s_Instance;
            }
        }

        public static void RegisterGraphic(Canvas canvas, Graphic graphic)
        {
            if (canvas == null)
                return;
            OrderedLookupSet<Graphic> graphics;
            if (!instance.m_GraphicsByCanvas.TryGetValue(canvas, out graphics))
            {
                graphics = new OrderedLookupSet<Graphic>();
                instance.m_GraphicsByCanvas.Add(canvas, graphics);
            }
            graphics.Add(graphic);
        }

        public static void UnregisterGraphic(Canvas canvas, Graphic graphic)
        {
            if (canvas == null)
                return;
            OrderedLookupSet<Graphic> graphics;
            if (instance.m_GraphicsByCanvas.TryGetValue(canvas, out graphics))
                graphics.Remove(graphic);
        }

        // The live set, not a copy: read it, do not keep it. The canvas must not be null.
        public static IList<Graphic> GetGraphics(Canvas canvas)
        {
            OrderedLookupSet<Graphic> graphics;
            if (instance.m_GraphicsByCanvas.TryGetValue(canvas, out graphics))
                return graphics;
            return s_EmptyList;
        }

        sealed class ReferenceComparer : IEqualityComparer<Canvas>
        {
            public static readonly ReferenceComparer instance = new ReferenceComparer();

            public bool Equals(Canvas a, Canvas b) { return ReferenceEquals(a, b); }

            public int GetHashCode(Canvas canvas) { return System.Runtime.CompilerServices.RuntimeHelpers.GetHashCode(canvas); }
        }
    }
}
