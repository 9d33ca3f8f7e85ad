// The camp's options panel under its name: a name field, a volume slider, a sound toggle and a
// difficulty toolbar, each in a flat colour of its own (the plain default skin draws no backgrounds).
using NorvoEngine;

public class OptionsPanel : MonoBehaviour
{
    static readonly Color32 kField = new Color32(90, 90, 90, 255);
    static readonly Color32 kTrack = new Color32(30, 30, 30, 255);
    static readonly Color32 kThumb = new Color32(250, 200, 40, 255);
    static readonly Color32 kToggleOn = new Color32(40, 180, 60, 255);
    static readonly Color32 kToggleOff = new Color32(120, 40, 40, 255);
    static readonly Color32 kChoice = new Color32(60, 60, 160, 255);
    static readonly Color32 kChosen = new Color32(200, 80, 200, 255);
    static readonly string[] kDifficulties = { "Easy", "Normal", "Hard" };

    GUIStyle m_Field, m_Track, m_Thumb, m_Toggle, m_Choice;
    string m_Name = "Hero";
    float m_Volume = 5;
    bool m_Sound = true;
    int m_Difficulty = 1;

    static GUIStyle Styled(Color32 normal, Color32 on)
    {
        var style = new GUIStyle();
        style.normal.background = SampleSprites.Flat(normal);
        style.onNormal.background = SampleSprites.Flat(on);
        return style;
    }

    void Start()
    {
        m_Field = Styled(kField, kField);
        m_Track = Styled(kTrack, kTrack);
        m_Thumb = Styled(kThumb, kThumb);
        m_Thumb.fixedWidth = 20;
        m_Toggle = Styled(kToggleOff, kToggleOn);
        m_Choice = Styled(kChoice, kChosen);
    }

    void OnGUI()
    {
        if (m_Field == null)
            return;
        m_Name = GUI.TextField(new Rect(20, 70, 200, 24), m_Name, 12, m_Field);
        m_Volume = GUI.HorizontalSlider(new Rect(20, 110, 200, 16), m_Volume, 0, 10, m_Track, m_Thumb);
        m_Sound = GUI.Toggle(new Rect(20, 140, 24, 24), m_Sound, GUIContent.none, m_Toggle);
        m_Difficulty = GUI.Toolbar(new Rect(20, 180, 300, 30), m_Difficulty, kDifficulties, m_Choice);
    }
}
