// Button grids in flat colours, for screenshots of which style draws which element: a one-content toolbar
// in a style whose skin also has its "left", "mid" and "right" styles (red) draws in the base style
// (green); a selection grid with nothing selected (-1) draws every element off (grey), and the same grid
// with element 1 selected draws that one on (yellow).
using NorvoEngine;

public class ButtonGridSwatches : MonoBehaviour
{
    static readonly Color32 kBase = new Color32(40, 170, 60, 255);
    static readonly Color32 kSided = new Color32(200, 40, 40, 255);
    static readonly Color32 kOff = new Color32(110, 110, 110, 255);
    static readonly Color32 kOn = new Color32(250, 210, 40, 255);

    GUISkin m_Skin;
    GUIStyle m_Swatch;
    GUIStyle m_Cell;
    readonly string[] m_One = { "one" };
    readonly string[] m_Three = { "a", "b", "c" };

    static GUIStyle Named(string name, Color32 colour)
    {
        var style = new GUIStyle();
        style.name = name;
        style.normal.background = style.onNormal.background = SampleSprites.Flat(colour);
        return style;
    }

    void Start()
    {
        m_Skin = ScriptableObject.CreateInstance<GUISkin>();
        m_Swatch = Named("swatch", kBase);
        m_Skin.customStyles = new[] { m_Swatch, Named("swatchleft", kSided), Named("swatchmid", kSided),
                                      Named("swatchright", kSided) };
        m_Cell = new GUIStyle();
        m_Cell.normal.background = SampleSprites.Flat(kOff);
        m_Cell.onNormal.background = SampleSprites.Flat(kOn);
        m_Cell.margin = new RectOffset(0, 0, 0, 0);
    }

    void OnGUI()
    {
        if (m_Skin == null)
            return;
        GUI.skin = m_Skin;
        GUI.Toolbar(new Rect(40, 40, 300, 40), 0, m_One, m_Swatch);
        GUI.SelectionGrid(new Rect(40, 120, 300, 40), -1, m_Three, 3, m_Cell);
        GUI.SelectionGrid(new Rect(40, 200, 300, 40), 1, m_Three, 3, m_Cell);
    }
}
