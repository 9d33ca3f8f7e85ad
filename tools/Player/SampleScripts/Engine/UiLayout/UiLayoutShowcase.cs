// The UI layout scene's canvas: the UI system's containers, hints, content size driver and scale adapter
// arrange plain rects, and this script paints each rect as a quad of its own colour after every layout,
// so a screenshot shows where the layout put them. Canvas units are 480 x 320, two pixels each on the
// 960 x 640 screen.
using System.Collections.Generic;
using NorvoEngine;
using NorvoEngine.UI;

public class UiLayoutShowcase : MonoBehaviour
{
    static readonly Color32 kBackground = new Color32(40, 40, 60, 255);
    static readonly Color32[] kRowColours = { new Color32(220, 40, 40, 255), new Color32(40, 200, 60, 255),
                                              new Color32(40, 80, 230, 255) };
    static readonly Color32 kGridColour = new Color32(240, 210, 40, 255);
    static readonly Color32 kBoxColour = new Color32(210, 60, 210, 255);

    readonly List<RectTransform> m_Painted = new List<RectTransform>();
    readonly List<Color32> m_Colours = new List<Color32>();
    readonly List<UIVertex> m_Quad = new List<UIVertex>(4);
    Material m_Material;

    void Start()
    {
        m_Material = Canvas.GetDefaultCanvasMaterial();
        var root = new GameObject("Layout Canvas");
        root.AddComponent<RectTransform>();
        Canvas canvas = root.AddComponent<Canvas>();
        canvas.renderMode = CanvasRenderMode.Overlay;
        CanvasScaleAdapter adapter = root.AddComponent<CanvasScaleAdapter>();
        adapter.scalingMode = CanvasScalingMode.ScaleWithScreen;
        adapter.referenceResolution = new Vector2(480, 320);

        RectTransform column = Rect("Column", root.transform, kBackground);
        column.anchorMin = Vector2.zero;
        column.anchorMax = Vector2.one;
        column.sizeDelta = Vector2.zero;
        ColumnLayoutContainer columnLayout = column.gameObject.AddComponent<ColumnLayoutContainer>();
        columnLayout.insets = new RectOffset(10, 10, 10, 10);
        columnLayout.gap = 10;
        columnLayout.stretchChildrenX = false;
        columnLayout.stretchChildrenY = false;

        RectTransform row = Rect("Row", column, kBackground);
        RowLayoutContainer rowLayout = row.gameObject.AddComponent<RowLayoutContainer>();
        rowLayout.gap = 10;
        rowLayout.stretchChildrenX = false;
        rowLayout.stretchChildrenY = false;
        for (int i = 0; i < 3; ++i)
            Hinted(Rect("Row Cell " + i, row, kRowColours[i]), 60, 40);

        RectTransform grid = Rect("Grid", column, kBackground);
        CellGridLayoutContainer gridLayout = grid.gameObject.AddComponent<CellGridLayoutContainer>();
        gridLayout.cellExtent = new Vector2(40, 40);
        gridLayout.cellGap = new Vector2(10, 10);
        gridLayout.countRule = GridCountRule.FixedColumns;
        gridLayout.fixedCount = 3;
        for (int i = 0; i < 5; ++i)
            Rect("Grid Cell " + i, grid, kGridColour);

        // Top right, sized by what its hints report.
        RectTransform box = Rect("Fitted Box", root.transform, kBoxColour);
        box.anchorMin = box.anchorMax = box.pivot = Vector2.one;
        box.anchoredPosition = new Vector2(-10, -10);
        Hinted(box, 100, 60);
        ContentSizeDriver fitter = box.gameObject.AddComponent<ContentSizeDriver>();
        fitter.horizontalFit = SizeFitRule.FitPreferred;
        fitter.verticalFit = SizeFitRule.FitPreferred;
    }

    // The layout runs just before the canvases draw; painting in the next frame's late update shows it.
    void LateUpdate()
    {
        for (int i = 0; i < m_Painted.Count; ++i)
            Paint(m_Painted[i], m_Colours[i]);
    }

    RectTransform Rect(string name, Transform parent, Color32 colour)
    {
        var element = new GameObject(name);
        RectTransform rect = element.AddComponent<RectTransform>();
        rect.SetParent(parent, false);
        element.AddComponent<CanvasRenderer>().SetMaterial(m_Material, null);
        m_Painted.Add(rect);
        m_Colours.Add(colour);
        return rect;
    }

    static void Hinted(RectTransform rect, float width, float height)
    {
        LayoutSizeHints hints = rect.gameObject.AddComponent<LayoutSizeHints>();
        hints.widthPreferred = width;
        hints.heightPreferred = height;
    }

    void Paint(RectTransform rect, Color32 colour)
    {
        Rect area = rect.rect;
        m_Quad.Clear();
        AddCorner(area.xMin, area.yMin, colour);
        AddCorner(area.xMin, area.yMax, colour);
        AddCorner(area.xMax, area.yMax, colour);
        AddCorner(area.xMax, area.yMin, colour);
        rect.GetComponent<CanvasRenderer>().SetVertices(m_Quad);
    }

    void AddCorner(float x, float y, Color32 colour)
    {
        UIVertex vertex = UIVertex.defaultVertex;
        vertex.position = new Vector3(x, y, 0);
        vertex.color = colour;
        m_Quad.Add(vertex);
    }
}
