// Where an engine sample's GUI labels go beside the canvas widgets they name, wherever the screen's size put
// the widgets: GUI rectangles count down from the screen's top, the canvas's corners up from its bottom.
using NorvoEngine;

public static class SampleLabelPlaces
{
    static readonly Vector3[] s_Corners = new Vector3[4];

    // The widget's own screen rectangle in GUI pixels (top left origin).
    public static Rect Of(Component widget)
    {
        ((RectTransform)widget.transform).GetWorldCorners(s_Corners);
        float top = Screen.height - s_Corners[1].y;
        return new Rect(s_Corners[0].x, top, s_Corners[2].x - s_Corners[0].x, s_Corners[1].y - s_Corners[0].y);
    }

    // A label of the given size right of the widget, a gap away, on the widget's middle line.
    public static Rect RightOf(Component widget, float gap, float width, float height)
    {
        Rect place = Of(widget);
        return new Rect(place.xMax + gap, place.center.y - height / 2, width, height);
    }

    // A label of the given size over the widget, from its left edge, its bottom a gap above the widget's top.
    public static Rect Above(Component widget, float gap, float width, float height)
    {
        Rect place = Of(widget);
        return new Rect(place.x, place.y - gap - height, width, height);
    }

    // A label over a dark shadow of itself, a pixel down and right, so it reads over the scene behind it
    // wherever the screen's size moved it.
    public static void Shadowed(Rect place, string text)
    {
        Color colour = GUI.contentColor;
        GUI.contentColor = Color.black;
        GUI.Label(new Rect(place.x + 1, place.y + 1, place.width, place.height), text);
        GUI.contentColor = colour;
        GUI.Label(place, text);
    }
}
