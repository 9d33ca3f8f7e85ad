// The image effects room played: each of the camera's effects has a row with a toggle that switches it
// and, where it has one, a slider for its main setting (the effect's own fields, set by name: this
// assembly does not see the effects' classes). The focus point follows the mouse onto the room, so the
// focus effects focus on what it points at. An effect this device cannot run (the volume lookup without
// volume textures) has its toggle switched off and greyed, and its row says why.
using System.Reflection;
using NorvoEngine;
using NorvoEngine.UI;

public class ImageEffectsRoom : MonoBehaviour
{
    // Each row's name and the fields its slider sets (comma-separated; null: no slider), in the order of
    // the scene's effects.
    static readonly string[,] kRows = {
        { "Tiered bloom", "bloomStrength" }, { "Flare bloom", "bloomStrength" },
        { "Quick glow", "glowIntensity" }, { "Soft glow", "glowStrength" },
        { "Downsampled blur", "spreadTexels" }, { "Tap blur", "tapSpread" },
        { "Detail boost", "boost" }, { "Filter (0-6)", "selectedFilter" },
        { "Curve grading", "gradeAmount" }, { "Volume lookup", null },
        { "Tone mapping", "exposure" }, { "Adaptation", "upperLimit" },
        { "Frame trails", "trailAmount" }, { "Lens shading", "shadeIntensity" },
        { "Lens bulge", "bulgeStrengthX,bulgeStrengthY" }, { "Spin", "angle" },
        { "Wide spin", "angle" }, { "Grey tone", null },
        { "Texture blend", "amount" }, { "Texture tint", null },
        { "Film grain", "grainStrength" }, { "Grain and scratches", "grainStrengthMin,grainStrengthMax" },
        { "Texture overlay", "overlayIntensity" }, { "Height fog", "fogDensity" },
        { "Depth edge shade", "shadeStrength" }, { "Edge outlines", "depthWeight" },
        { "Depth-normal shade", "shadeStrength" }, { "Screen occlusion", "strength" },
        { "Light shafts", "shaftIntensity" }, { "Focus band blur", "maxBlurRadius" },
        { "Focus blur", "maxSpread" }, { "Aperture blur", "lensOpening" },
        { "Velocity blur", "turnScale" },
    };
    const int kRowsPerColumn = 17;
    const int kVolumeLookupRow = 9;

    public Behaviour[] effects;
    public Toggle[] toggles;
    public ValueSlider[] sliders;
    public int[] sliderRows;
    public Transform focusPoint;

    float[] m_Applied;
    bool[] m_Wanted;
    bool[] m_CannotRun;
    string m_Status = "";

    void Start()
    {
        if (effects.Length != kRows.GetLength(0) || toggles.Length != effects.Length ||
            sliders.Length != sliderRows.Length)
        {
            Debug.LogError("ImageEffectsRoom: the scene's effects, toggles and sliders do not match its rows");
            enabled = false;
            return;
        }
        m_Wanted = new bool[effects.Length];
        m_CannotRun = new bool[effects.Length];
        // The lookup copies every frame and warns each time where there are no volume textures: it stays off.
        m_CannotRun[kVolumeLookupRow] = !SystemInfo.supports3DTextures;
        for (int i = 0; i < effects.Length; i++)
            if (m_CannotRun[i])
            {
                toggles[i].isOn = false;
                toggles[i].interactionEnabled = false;
                effects[i].enabled = false;
            }
        // Each slider starts at its effect's own value.
        m_Applied = new float[sliders.Length];
        for (int i = 0; i < sliders.Length; i++)
        {
            string[] fields = kRows[sliderRows[i], 1].Split(',');
            sliders[i].value = Read(effects[sliderRows[i]], fields[0]);
            m_Applied[i] = sliders[i].value;
        }
    }

    static FieldInfo Field(Behaviour effect, string name)
    {
        return effect.GetType().GetField(name, BindingFlags.Public | BindingFlags.Instance);
    }

    static float Read(Behaviour effect, string name)
    {
        FieldInfo field = Field(effect, name);
        if (field == null)
            return 0;
        object value = field.GetValue(effect);
        return value is int ? (int)value : (float)value;
    }

    static void Write(Behaviour effect, string name, float value)
    {
        FieldInfo field = Field(effect, name);
        if (field == null)
            Debug.LogError("ImageEffectsRoom: " + effect.GetType().Name + " has no field " + name);
        else if (field.FieldType == typeof(int))
            field.SetValue(effect, Mathf.RoundToInt(value));
        else
            field.SetValue(effect, value);
    }

    void Update()
    {
        for (int i = 0; i < effects.Length; i++)
        {
            if (toggles[i].isOn != m_Wanted[i])
            {
                m_Wanted[i] = toggles[i].isOn;
                effects[i].enabled = m_Wanted[i];
                m_Status = kRows[i, 0] + (m_Wanted[i] ? " on" : " off");
            }
            else if (m_Wanted[i] && !effects[i].enabled)
            {
                // The effect switched itself off (this device cannot run it): its toggle follows.
                m_Wanted[i] = false;
                toggles[i].isOn = false;
                m_Status = kRows[i, 0] + " does not run on this device";
            }
        }
        for (int i = 0; i < sliders.Length; i++)
        {
            float value = sliders[i].value;
            if (value == m_Applied[i])
                continue;
            m_Applied[i] = value;
            int row = sliderRows[i];
            foreach (string field in kRows[row, 1].Split(','))
                Write(effects[row], field, value);
            m_Status = kRows[row, 0] + ": " + kRows[row, 1].Split(',')[0] + " " + value.ToString("F2");
        }
        FollowPointer();
    }

    // The focus point onto what the pointer is over.
    void FollowPointer()
    {
        if (focusPoint == null)
            return;
        RaycastHit hit;
        if (Physics.Raycast(Camera.main.ScreenPointToRay(Input.mousePosition), out hit, 100))
            focusPoint.position = hit.point;
    }

    // The canvas places the rows from the screen's centre (960 x 640 reference pixels); the labels follow it, each
    // over a dark shadow of itself so it reads over the lit wall and the grain.
    void OnGUI()
    {
        float dx = Screen.width / 2f - 480, dy = Screen.height / 2f - 320;
        for (int i = 0; i < effects.Length; i++)
        {
            float left = i < kRowsPerColumn ? 5 : 785;
            float top = 4 + 37 * (i % kRowsPerColumn);
            string name = kRows[i, 0] + (m_CannotRun != null && m_CannotRun[i] ? " (cannot run)" : "");
            ShadowedLabel(new Rect(dx + left + 20, dy + top - 3, 190, 22), name);
        }
        ShadowedLabel(new Rect(dx + 200, dy + 600, 560, 24), m_Status);
        ShadowedLabel(new Rect(dx + 200, dy + 4, 560, 24),
                      "Toggle an effect, drag its slider; the focus effects focus where you point   Esc: quit");
    }

    static void ShadowedLabel(Rect place, string text)
    {
        Color colour = GUI.contentColor;
        GUI.contentColor = Color.black;
        GUI.Label(new Rect(place.x + 1, place.y + 1, place.width, place.height), text);
        GUI.contentColor = colour;
        GUI.Label(place, text);
    }
}
