// A log of 50 rows in an automatically laid-out window: a scroll view with a vertical scrollbar only, its
// rows in bands of ten colours (red, green, blue, orange, purple) so that a screenshot shows which rows
// are in view. Its own skin gives the window, the rows and the scrollbar flat colours (the plain default
// skin draws no backgrounds); the scrollbar has no arrow buttons, so its track is the whole bar.
using NorvoEngine;

public class LogWindow : MonoBehaviour
{
    const int kRows = 50;
    const float kRowHeight = 30;   // pixels
    const float kViewHeight = 300; // pixels: ten rows
    static readonly Color32 kWindow = new Color32(40, 40, 60, 255);
    static readonly Color32 kTrack = new Color32(70, 70, 70, 255);
    static readonly Color32 kThumb = new Color32(250, 210, 40, 255);
    static readonly Color32[] kBands = {
        new Color32(200, 40, 40, 255), new Color32(40, 170, 60, 255), new Color32(40, 80, 200, 255),
        new Color32(230, 140, 30, 255), new Color32(150, 50, 170, 255),
    };

    Rect m_WindowRect = new Rect(480, 40, 360, 100);
    Vector2 m_Scroll;
    GUISkin m_Skin;
    GUIStyle[] m_Bands;
    string[] m_Texts;

    void Start()
    {
        m_Skin = ScriptableObject.CreateInstance<GUISkin>();
        m_Skin.window.normal.background = m_Skin.window.onNormal.background = SampleSprites.Flat(kWindow);
        m_Skin.window.padding = new RectOffset(10, 10, 30, 10);
        m_Skin.verticalScrollbar.normal.background = SampleSprites.Flat(kTrack);
        m_Skin.verticalScrollbar.fixedWidth = 20;
        m_Skin.verticalScrollbar.stretchWidth = false;
        m_Skin.verticalScrollbarThumb.normal.background = SampleSprites.Flat(kThumb);
        m_Skin.verticalScrollbarThumb.fixedWidth = 20;
        m_Bands = new GUIStyle[kBands.Length];
        for (int i = 0; i < kBands.Length; ++i)
        {
            m_Bands[i] = new GUIStyle();
            m_Bands[i].normal.background = SampleSprites.Flat(kBands[i]);
            m_Bands[i].normal.textColor = new Color(1, 1, 1, 1);
        }
        m_Texts = new string[kRows];
        for (int i = 0; i < kRows; ++i)
            m_Texts[i] = "Row " + i;
    }

    void OnGUI()
    {
        if (m_Skin == null)
            return;
        GUI.skin = m_Skin;
        m_WindowRect = GUILayout.Window(1, m_WindowRect, Rows, "Log", GUILayout.Width(360));
    }

    void Rows(int id)
    {
        m_Scroll = GUILayout.BeginScrollView(m_Scroll, false, true, GUIStyle.none, m_Skin.verticalScrollbar,
                                             GUILayout.Height(kViewHeight));
        for (int i = 0; i < kRows; ++i)
            GUILayout.Label(m_Texts[i], m_Bands[i / 10], GUILayout.Height(kRowHeight));
        GUILayout.EndScrollView();
    }
}
