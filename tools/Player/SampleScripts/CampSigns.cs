// The camp's signs, made by a script rather than stored in the scene: a built-in cube stands to the left
// of the fire, and the camp's name is written in the corner in the GUI's default font.
using System;
using NorvoEngine;

public class CampSigns : MonoBehaviour
{
    void Start()
    {
        GameObject crate = GameObject.CreatePrimitive(PrimitiveType.Cube);
        crate.name = "Crate";
        crate.transform.position = new Vector3(-2.5f, 0f, 1f);
        MeshFilter filter = crate.GetComponent<MeshFilter>();
        Console.WriteLine("Camp crate: " + (filter != null && filter.sharedMesh != null ? "mesh " + filter.sharedMesh.name : "no mesh"));
    }

    void OnGUI()
    {
        GUI.Label(new Rect(20, 20, 300, 40), "The Camp");
    }
}
