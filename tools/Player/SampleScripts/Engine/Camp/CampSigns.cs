// The camp's signs, made by a script rather than stored in the scene: a built-in cube stands to the left
// of the fire, the camp's name is written in the corner in the GUI's default font, and a notice board
// window on the right holds a long wrapped notice with one word in red bold.
using System;
using NorvoEngine;

public class CampSigns : MonoBehaviour
{
    // The board's own colour (the plain default skin draws no window background).
    static readonly Color32 kBoard = new Color32(40, 60, 140, 255);
    const string kNotice = "Rest here tonight and keep the <b><color=red>fire</color></b> burning until the sun comes up again.";

    GUIStyle m_Board;
    GUIStyle m_Notice;

    void Start()
    {
        GameObject crate = GameObject.CreatePrimitive(PrimitiveType.Cube);
        crate.name = "Crate";
        crate.transform.position = new Vector3(-2.5f, 0f, 1f);
        MeshFilter filter = crate.GetComponent<MeshFilter>();
        Console.WriteLine("Camp crate: " + (filter != null && filter.sharedMesh != null ? "mesh " + filter.sharedMesh.name : "no mesh"));

        m_Board = new GUIStyle();
        m_Board.normal.background = SampleSprites.Flat(kBoard);
        m_Notice = new GUIStyle();
        m_Notice.normal.textColor = Color.white;
        m_Notice.wordWrap = true;
        gameObject.AddComponent<OptionsPanel>();
    }

    void OnGUI()
    {
        GUI.Label(new Rect(20, 20, 300, 40), "The Camp");
        if (m_Board != null)
            GUI.Window(1, new Rect(600, 40, 300, 160), DrawNotice, new GUIContent("Notice"), m_Board);
    }

    void DrawNotice(int id)
    {
        GUI.Label(new Rect(10, 28, 280, 120), new GUIContent(kNotice), m_Notice);
    }
}
