// The UI layout scene's painter: the scene's containers, hints, content size driver and scale adapter
// arrange plain rects, and this script, on each of them, paints its rect as a quad of its colour after
// every layout, so a screenshot shows where the layout put it. Canvas units are 480 x 320, two pixels
// each on the 960 x 640 screen.
using System.Collections.Generic;
using NorvoEngine;

public class UiLayoutShowcase : MonoBehaviour
{
    public Color colour = Color.white;

    readonly List<UIVertex> m_Quad = new List<UIVertex>(4);
    RectTransform m_Rect;
    CanvasRenderer m_Renderer;

    void Start()
    {
        m_Rect = GetComponent<RectTransform>();
        m_Renderer = GetComponent<CanvasRenderer>();
        m_Renderer.SetMaterial(Canvas.GetDefaultCanvasMaterial(), null);
    }

    // The layout runs just before the canvases draw; painting in the next frame's late update shows it.
    void LateUpdate()
    {
        Rect area = m_Rect.rect;
        m_Quad.Clear();
        AddCorner(area.xMin, area.yMin);
        AddCorner(area.xMin, area.yMax);
        AddCorner(area.xMax, area.yMax);
        AddCorner(area.xMax, area.yMin);
        m_Renderer.SetVertices(m_Quad);
    }

    void AddCorner(float x, float y)
    {
        UIVertex vertex = UIVertex.defaultVertex;
        vertex.position = new Vector3(x, y, 0);
        vertex.color = colour;
        m_Quad.Add(vertex);
    }
}
