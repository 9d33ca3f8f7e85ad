// The procedural box played: the sliders set the package's "tint" (red, green, blue) and its
// "$randomseed", and the three preset toggles apply a saved look (the material's preset text); either
// asks the material to generate its texture again. The preset chosen in the scene is applied on the first
// frame; once a slider moves, or the material changes by other means (the showcase's change at frame 20,
// which the sliders follow), no preset is shown as chosen, so that any of them, the last one too, can be
// pressed to apply it again.
using NorvoEngine;
using NorvoEngine.UI;

public class ProceduralControls : MonoBehaviour
{
    public ProceduralMaterial surface;
    public ValueSlider m_Red;
    public ValueSlider m_Green;
    public ValueSlider m_Blue;
    public ValueSlider m_Seed;
    public Toggle m_Orange;
    public Toggle m_GreenPreset;
    public Toggle m_Violet;

    // The three looks: the tint and the seed each preset holds.
    static readonly Color[] kPresetTints = { new Color(1, 0.55f, 0.1f, 1), new Color(0.2f, 0.85f, 0.3f, 1),
                                             new Color(0.6f, 0.2f, 0.9f, 1) };
    static readonly float[] kPresetSeeds = { 3, 9, 15 };
    static readonly string[] kPresetNames = { "Orange", "Green", "Violet" };

    string[] m_Presets;
    Toggle[] m_PresetToggles;
    int m_Preset = -1;
    float[] m_Shown = new float[4]; // the slider values last applied or taken from the material
    string m_Status = "";

    void Start()
    {
        if (surface == null)
        {
            Debug.LogError("ProceduralControls: the scene gave no procedural material");
            enabled = false;
            return;
        }
        m_PresetToggles = new Toggle[] { m_Orange, m_GreenPreset, m_Violet };
        // Each look as preset text: the material's own preset with the tint's and the seed's values put in.
        // (Values set through the inputs reach the material only on the generation thread, so its preset
        // cannot be read back right after setting them.)
        string start = surface.preset;
        m_Presets = new string[kPresetTints.Length];
        for (int i = 0; i < m_Presets.Length; i++)
        {
            Color tint = kPresetTints[i];
            string withTint = WithValue(start, "tint", tint.r.ToString("F6") + "," + tint.g.ToString("F6") + "," +
                                                           tint.b.ToString("F6"));
            m_Presets[i] = WithValue(withTint, "$randomseed", kPresetSeeds[i].ToString("F0"));
        }
        m_Preset = -1;
        for (int i = 0; i < m_PresetToggles.Length; i++)
            if (m_PresetToggles[i].isOn)
                ApplyPreset(i);
        if (m_Preset < 0)
            FollowMaterial();
    }

    void ApplyPreset(int index)
    {
        m_Preset = index;
        surface.preset = m_Presets[index];
        surface.RebuildTextures();
        FollowMaterial();
        m_Status = kPresetNames[index] + " preset applied";
    }

    static bool IsPresetLook(int index, Color tint, float seed)
    {
        Color look = kPresetTints[index];
        const float kTolerance = 0.001f;
        return Mathf.Abs(tint.r - look.r) < kTolerance && Mathf.Abs(tint.g - look.g) < kTolerance &&
               Mathf.Abs(tint.b - look.b) < kTolerance && Mathf.Abs(seed - kPresetSeeds[index]) < kTolerance;
    }

    // The look is no preset's any more: none shows as chosen, and pressing one applies it.
    void LeavePreset()
    {
        if (m_Preset < 0)
            return;
        m_Preset = -1;
        ToggleSet presets = m_PresetToggles[0].group;
        if (presets != null)
            presets.SwitchAllOff();
        else
            foreach (Toggle toggle in m_PresetToggles)
                toggle.isOn = false;
    }

    // The preset text with the value list of the input named `input` replaced; unchanged without one.
    static string WithValue(string preset, string input, string values)
    {
        string[] lines = preset.Split('\n');
        for (int i = 0; i < lines.Length; i++)
        {
            if (lines[i].IndexOf("identifier=\"" + input + "\"") < 0)
                continue;
            int at = lines[i].IndexOf("value=\"");
            if (at < 0)
                continue;
            int end = lines[i].IndexOf('"', at + 7);
            if (end < 0)
                continue;
            lines[i] = lines[i].Substring(0, at + 7) + values + lines[i].Substring(end);
        }
        return string.Join("\n", lines);
    }

    float[] SliderValues()
    {
        return new float[] { m_Red.value, m_Green.value, m_Blue.value, m_Seed.value };
    }

    bool SlidersMoved()
    {
        float[] now = SliderValues();
        for (int i = 0; i < now.Length; i++)
            if (now[i] != m_Shown[i])
                return true;
        return false;
    }

    // The sliders set to the material's current values.
    void FollowMaterial()
    {
        Color tint = surface.GetProceduralColor("tint");
        m_Shown = new float[] { tint.r, tint.g, tint.b, surface.GetProceduralFloat("$randomseed") };
        m_Red.value = m_Shown[0];
        m_Green.value = m_Shown[1];
        m_Blue.value = m_Shown[2];
        m_Seed.value = m_Shown[3];
        m_Shown = SliderValues();
    }

    void Update()
    {
        for (int i = 0; i < m_PresetToggles.Length; i++)
            if (m_PresetToggles[i].isOn && i != m_Preset)
            {
                ApplyPreset(i);
                return;
            }
        if (SlidersMoved())
        {
            LeavePreset();
            m_Shown = SliderValues();
            surface.SetProceduralColor("tint", new Color(m_Shown[0], m_Shown[1], m_Shown[2], 1));
            surface.SetProceduralFloat("$randomseed", m_Shown[3]);
            surface.RebuildTextures();
            m_Status = "Tint " + m_Shown[0].ToString("F2") + " " + m_Shown[1].ToString("F2") + " " +
                       m_Shown[2].ToString("F2") + ", seed " + m_Shown[3].ToString("F0");
            return;
        }
        Color tint = surface.GetProceduralColor("tint");
        if (tint.r != m_Shown[0] || tint.g != m_Shown[1] || tint.b != m_Shown[2] ||
            surface.GetProceduralFloat("$randomseed") != m_Shown[3])
        {
            // A preset's own values arrive from the generation thread after it is applied: that keeps it chosen.
            if (m_Preset < 0 || !IsPresetLook(m_Preset, tint, surface.GetProceduralFloat("$randomseed")))
                LeavePreset();
            FollowMaterial();
        }
    }

    void OnGUI()
    {
        // Each slider's name over it, each preset's beside its toggle, wherever the screen's size put them.
        string[] labels = { "Tint red", "Tint green", "Tint blue", "Seed" };
        ValueSlider[] sliders = { m_Red, m_Green, m_Blue, m_Seed };
        for (int i = 0; i < labels.Length; i++)
            if (sliders[i] != null)
                GUI.Label(SampleLabelPlaces.Above(sliders[i], 2, 220, 22),
                          labels[i] + " " + m_Shown[i].ToString(i == 3 ? "F0" : "F2"));
        for (int i = 0; i < kPresetNames.Length; i++)
            if (m_PresetToggles != null && m_PresetToggles[i] != null)
                GUI.Label(SampleLabelPlaces.RightOf(m_PresetToggles[i], 30, 200, 24), kPresetNames[i]);
        GUI.Label(new Rect(10, 10, 900, 24), "Drag the sliders or pick a preset: the texture is generated again");
        GUI.Label(new Rect(10, 34, 900, 24), m_Status);
    }
}
