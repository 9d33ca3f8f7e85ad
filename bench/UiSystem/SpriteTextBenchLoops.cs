// The scene of the sprite and text benchmark and its loops: a sprite graphic tiling a one-pixel sprite over
// 500 x 500 (the tile cap makes 100 x 100 tiles) against a plain loop appending the same 10,000 quads; a
// 200-character text graphic's rebuild (its generator populated anew, the vertices scaled and copied)
// against the bare population and copy by a generator of its own; and nine-slice meshes, for the bytes
// they allocate.
using System.Collections.Generic;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoBench
{
    // Opens the mesh building of the two graphics to the loops.
    public class BenchSpriteGraphic : SpriteGraphic
    {
        public void Fill(List<UIVertex> vertices) { FillVertices(vertices); }
    }

    public class BenchTextGraphic : TextGraphic
    {
        public void Fill(List<UIVertex> vertices) { FillVertices(vertices); }
    }

    public static class SpriteTextBenchLoops
    {
        const int kTilesPerAxis = 100;
        const float kRepeatSize = 500f;

        static BenchSpriteGraphic s_Repeat;
        static BenchSpriteGraphic s_NineSlice;
        static BenchTextGraphic s_Text;
        static TextGenerator s_BareGenerator;
        static readonly List<UIVertex> s_Vertices = new List<UIVertex>(50000);

        static T Graphic<T>(string name, Transform canvas, float width, float height) where T : Graphic
        {
            GameObject gameObject = new GameObject(name);
            RectTransform rect = gameObject.AddComponent<RectTransform>();
            rect.SetParent(canvas, false);
            rect.sizeDelta = new Vector2(width, height);
            gameObject.AddComponent<CanvasRenderer>();
            return gameObject.AddComponent<T>();
        }

        static Sprite MakeSprite(int size, float border)
        {
            var texture = new Texture2D(size, size);
            return Sprite.Create(texture, new Rect(0, 0, size, size), new Vector2(0.5f, 0.5f), 100f, 0,
                                 SpriteMeshType.FullRect, new Vector4(border, border, border, border));
        }

        // Returns the quads of one repeat mesh, which must be 10,000.
        public static int Prepare()
        {
            GameObject root = new GameObject("Canvas");
            root.AddComponent<RectTransform>();
            root.AddComponent<Canvas>().renderMode = CanvasRenderMode.Overlay;
            Transform canvas = root.transform;

            s_Repeat = Graphic<BenchSpriteGraphic>("Repeat", canvas, kRepeatSize, kRepeatSize);
            s_Repeat.sprite = MakeSprite(1, 0);
            s_Repeat.drawMode = SpriteDrawMode.Repeat;

            s_NineSlice = Graphic<BenchSpriteGraphic>("Nine-slice", canvas, 100, 50);
            s_NineSlice.sprite = MakeSprite(30, 10);
            s_NineSlice.drawMode = SpriteDrawMode.NineSlice;

            s_Text = Graphic<BenchTextGraphic>("Text", canvas, 900, 300);
            s_Text.font = Resources.GetBuiltinResource<Font>("Arial.ttf");
            s_Text.pointSize = 20;
            s_Text.text = new string('a', 40) + new string('b', 40) + new string('c', 40) + new string('d', 40) + new string('e', 40);
            s_BareGenerator = new TextGenerator(s_Text.text.Length);
            NorvoEngine.Canvas.ForceUpdateCanvases();

            s_Vertices.Clear();
            s_Repeat.Fill(s_Vertices);
            return s_Vertices.Count / 4;
        }

        public static void RepeatMeshes(int meshes)
        {
            for (int m = 0; m < meshes; ++m)
            {
                s_Vertices.Clear();
                s_Repeat.Fill(s_Vertices);
            }
        }

        // The same 100 x 100 quads over the same rect, with the same UVs, appended in the same order.
        public static void PlainQuads(int meshes)
        {
            float tile = kRepeatSize / kTilesPerAxis, origin = -kRepeatSize / 2;
            Color32 colour = Color.white;
            for (int m = 0; m < meshes; ++m)
            {
                s_Vertices.Clear();
                for (int row = 0; row < kTilesPerAxis; ++row)
                {
                    float y0 = origin + row * tile, y1 = y0 + tile;
                    for (int column = 0; column < kTilesPerAxis; ++column)
                    {
                        float x0 = origin + column * tile, x1 = x0 + tile;
                        AddCorner(x0, y0, 0, 0, colour);
                        AddCorner(x0, y1, 0, 1, colour);
                        AddCorner(x1, y1, 1, 1, colour);
                        AddCorner(x1, y0, 1, 0, colour);
                    }
                }
            }
        }

        static void AddCorner(float x, float y, float u, float v, Color32 colour)
        {
            UIVertex vertex = UIVertex.defaultVertex;
            vertex.position = new Vector3(x, y, 0);
            vertex.uv0 = new Vector2(u, v);
            vertex.color = colour;
            s_Vertices.Add(vertex);
        }

        // Each rebuild lays the text out anew: a generator keeps its result for an equal request.
        public static void TextRebuilds(int rebuilds)
        {
            for (int r = 0; r < rebuilds; ++r)
            {
                s_Text.generator.Invalidate();
                s_Vertices.Clear();
                s_Text.Fill(s_Vertices);
            }
        }

        // The same population by a generator of its own, and the same scaled copy of its vertices.
        public static void BareTextRebuilds(int rebuilds)
        {
            Rect rect = s_Text.rectTransform.rect;
            TextGenerationSettings settings = s_Text.MakeGenerationSettings(new Vector2(rect.width, rect.height));
            for (int r = 0; r < rebuilds; ++r)
            {
                s_BareGenerator.Invalidate();
                s_BareGenerator.Populate(s_Text.text, settings);
                s_Vertices.Clear();
                IList<UIVertex> generated = s_BareGenerator.verts;
                for (int i = 0; i < generated.Count; ++i)
                {
                    UIVertex vertex = generated[i];
                    vertex.position *= 1f;
                    s_Vertices.Add(vertex);
                }
            }
        }

        public static void NineSliceMeshes(int meshes)
        {
            for (int m = 0; m < meshes; ++m)
            {
                s_Vertices.Clear();
                s_NineSlice.Fill(s_Vertices);
            }
        }
    }
}
