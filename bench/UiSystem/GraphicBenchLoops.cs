// The scene of the graphic benchmark and its two loops: 1,000 texture graphics on an overlay canvas
// recoloured and rebuilt through the canvas rebuild registry, and a plain script writing the same four
// vertices of each rect into the renderers of 1,000 rects of the same size itself.
using System.Collections.Generic;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoBench
{
    public static class GraphicBenchLoops
    {
        const int kGraphics = 1000;
        const int kColumns = 40;
        const float kSize = 20f;

        static readonly List<Graphic> s_Graphics = new List<Graphic>();
        static readonly List<RectTransform> s_PlainRects = new List<RectTransform>();
        static readonly List<CanvasRenderer> s_PlainRenderers = new List<CanvasRenderer>();
        static readonly List<UIVertex> s_Quad = new List<UIVertex>(4);
        static int s_Frame;

        static RectTransform Rect(string name, Transform parent, int index)
        {
            GameObject gameObject = new GameObject(name);
            RectTransform rect = gameObject.AddComponent<RectTransform>();
            rect.SetParent(parent, false);
            rect.sizeDelta = new Vector2(kSize, kSize);
            rect.anchoredPosition = new Vector2((index % kColumns) * kSize, (index / kColumns) * kSize);
            gameObject.AddComponent<CanvasRenderer>();
            return rect;
        }

        static Transform Canvas(string name)
        {
            GameObject root = new GameObject(name);
            root.AddComponent<RectTransform>();
            root.AddComponent<Canvas>().renderMode = CanvasRenderMode.Overlay;
            return root.transform;
        }

        // Two canvases of the same rects: one of graphics, one the plain script fills. Returns the
        // number of graphics.
        public static int Prepare()
        {
            Transform graphics = Canvas("Graphics"), plain = Canvas("Plain");
            for (int i = 0; i < kGraphics; ++i)
            {
                s_Graphics.Add(Rect("Graphic", graphics, i).gameObject.AddComponent<TextureGraphic>());
                RectTransform rect = Rect("Plain", plain, i);
                rect.GetComponent<CanvasRenderer>().SetMaterial(NorvoEngine.Canvas.GetDefaultCanvasMaterial(), null);
                s_PlainRects.Add(rect);
                s_PlainRenderers.Add(rect.GetComponent<CanvasRenderer>());
            }
            NorvoEngine.Canvas.ForceUpdateCanvases();
            return s_Graphics.Count;
        }

        // Two colours in turn, so every frame changes every graphic.
        static Color Colour(int frame) { return frame % 2 == 0 ? new Color(1, 0.5f, 0, 1) : new Color(0, 0.5f, 1, 1); }

        public static void GraphicFrames(int frames)
        {
            for (int f = 0; f < frames; ++f)
            {
                Color colour = Colour(++s_Frame);
                for (int i = 0; i < s_Graphics.Count; ++i)
                    s_Graphics[i].color = colour;
                NorvoEngine.Canvas.ForceUpdateCanvases();
            }
        }

        // The same quads over the same rects, in the same colours, with the corners worked out in place.
        public static void PlainFrames(int frames)
        {
            for (int f = 0; f < frames; ++f)
            {
                Color32 colour = Colour(++s_Frame);
                for (int i = 0; i < s_PlainRects.Count; ++i)
                {
                    Rect r = s_PlainRects[i].rect;
                    s_Quad.Clear();
                    AddCorner(r.xMin, r.yMin, 0, 0, colour);
                    AddCorner(r.xMin, r.yMax, 0, 1, colour);
                    AddCorner(r.xMax, r.yMax, 1, 1, colour);
                    AddCorner(r.xMax, r.yMin, 1, 0, colour);
                    s_PlainRenderers[i].SetVertices(s_Quad);
                }
            }
        }

        static void AddCorner(float x, float y, float u, float v, Color32 colour)
        {
            UIVertex vertex = UIVertex.defaultVertex;
            vertex.position = new Vector3(x, y, 0);
            vertex.uv0 = new Vector2(u, v);
            vertex.color = colour;
            s_Quad.Add(vertex);
        }
    }
}
