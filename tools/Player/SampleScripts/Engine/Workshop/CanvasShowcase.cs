// The workshop's canvas corner: an overlay canvas holding an orange quad, a green mask with a wider blue
// child that only shows inside it, and a white word laid out by the text generator.
using System.Collections.Generic;
using NorvoEngine;

public class CanvasShowcase : MonoBehaviour
{
    void Start()
    {
        var root = new GameObject("Workshop Canvas");
        root.AddComponent<RectTransform>();
        Canvas canvas = root.AddComponent<Canvas>();
        canvas.renderMode = CanvasRenderMode.Overlay;
        Material material = Canvas.GetDefaultCanvasMaterial();

        // Screen positions from the bottom left corner, in pixels.
        AddQuad(root.transform, "Orange Quad", new Vector2(780, 540), new Vector2(120, 80),
                new Color32(255, 128, 0, 255), material, false);
        CanvasRenderer mask = AddQuad(root.transform, "Green Mask", new Vector2(780, 420), new Vector2(120, 80),
                                      new Color32(0, 200, 60, 255), material, true);
        // Twice as wide as its mask, centred in it: drawn only where the mask marked the stencil with its
        // bit (the first mask level of a canvas uses reference 1).
        var inside = new Material(material);
        inside.SetFloat("_Stencil", 1);
        inside.SetFloat("_StencilComp", 3); // equal
        inside.SetFloat("_StencilReadMask", 1);
        CanvasRenderer child = AddQuad(mask.transform, "Blue Inside", Vector2.zero, new Vector2(240, 30),
                                       new Color32(40, 80, 255, 255), inside, false);
        RectTransform childRect = (RectTransform)child.transform;
        childRect.anchorMin = childRect.anchorMax = new Vector2(0.5f, 0.5f);
        childRect.anchoredPosition = Vector2.zero;
        AddWord(root.transform, material);
        AddWorldCanvases(material);
        Debug.Log("Canvas showcase: " + (canvas.isRootCanvas ? "root" : "nested") + " canvas, mode " + canvas.renderMode);
    }

    // Three world canvases over the top left of the view, made in this order: a red square of order 5, a
    // green square of order 0 overlapping its upper right, and a blue bar on the "Front" sorting layer of
    // order -3 across both. Red draws over green, though made first, and blue over both.
    static void AddWorldCanvases(Material material)
    {
        AddWorldCanvas("Order Five", new Vector3(-5.5f, 3.5f, 0), new Vector2(2, 2), new Color32(255, 0, 0, 255),
                       5, null, material);
        AddWorldCanvas("Order Zero", new Vector3(-4.5f, 4, 0), new Vector2(2, 2), new Color32(0, 255, 0, 255),
                       0, null, material);
        AddWorldCanvas("Front Layer", new Vector3(-5, 3.75f, 0), new Vector2(4, 0.3f), new Color32(0, 0, 255, 255),
                       -3, "Front", material);
    }

    // A world canvas with one quad of that size (world units) centred on its position.
    static void AddWorldCanvas(string name, Vector3 position, Vector2 size, Color32 colour, int order,
                               string sortingLayer, Material material)
    {
        var root = new GameObject(name);
        RectTransform rect = root.AddComponent<RectTransform>();
        rect.sizeDelta = Vector2.zero; // the quad's corner anchor is then the canvas's position
        rect.position = position;
        Canvas canvas = root.AddComponent<Canvas>();
        canvas.renderMode = CanvasRenderMode.World;
        canvas.sortingOrder = order;
        if (sortingLayer != null)
            canvas.sortingLayerName = sortingLayer;
        AddQuad(root.transform, name + " Quad", Vector2.zero, size, colour, material, false);
    }

    static CanvasRenderer AddQuad(Transform parent, string name, Vector2 position, Vector2 size, Color32 colour,
                                  Material material, bool isMask)
    {
        var element = new GameObject(name);
        RectTransform rect = element.AddComponent<RectTransform>();
        rect.SetParent(parent, false);
        rect.anchorMin = Vector2.zero;
        rect.anchorMax = Vector2.zero;
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        CanvasRenderer renderer = element.AddComponent<CanvasRenderer>();
        renderer.isMask = isMask;
        renderer.SetMaterial(material, null);
        Vector2 half = size * 0.5f;
        var vertices = new List<UIVertex>(4);
        foreach (Vector2 corner in new[] { new Vector2(-half.x, -half.y), new Vector2(-half.x, half.y),
                                           new Vector2(half.x, half.y), new Vector2(half.x, -half.y) })
        {
            UIVertex vertex = UIVertex.defaultVertex;
            vertex.position = corner;
            vertex.color = colour;
            vertices.Add(vertex);
        }
        renderer.SetVertices(vertices);
        return renderer;
    }

    static void AddWord(Transform parent, Material material)
    {
        Font font = Resources.GetBuiltinResource<Font>("Arial.ttf");
        var settings = new TextGenerationSettings
        {
            font = font,
            color = Color.white,
            fontSize = 32,
            lineSpacing = 1,
            anchor = TextAnchor.MiddleCenter,
            extents = new Vector2(200, 50),
            pivot = new Vector2(0.5f, 0.5f),
            horizontalOverflow = 1,
            verticalOverflow = 1,
        };
        var generator = new TextGenerator();
        generator.Populate("CANVAS", settings);

        var element = new GameObject("Canvas Word");
        RectTransform rect = element.AddComponent<RectTransform>();
        rect.SetParent(parent, false);
        rect.anchorMin = Vector2.zero;
        rect.anchorMax = Vector2.zero;
        rect.anchoredPosition = new Vector2(780, 160);
        CanvasRenderer renderer = element.AddComponent<CanvasRenderer>();
        renderer.SetMaterial(font.material, null);
        var vertices = new List<UIVertex>();
        generator.GetVertices(vertices);
        renderer.SetVertices(vertices);
    }
}
