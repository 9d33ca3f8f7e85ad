// The workshop's shelf: one of each built-in primitive, two units apart along x in front of the
// camera (the plane shrunk and stood up to face it), and a button in the default skin.
using System;
using NorvoEngine;

public class PrimitiveShelf : MonoBehaviour
{
    static readonly PrimitiveType[] kShelf = {
        PrimitiveType.Sphere, PrimitiveType.Capsule, PrimitiveType.Cylinder,
        PrimitiveType.Cube, PrimitiveType.Plane, PrimitiveType.Quad,
    };

    void Start()
    {
        for (int i = 0; i < kShelf.Length; ++i)
        {
            GameObject shape = GameObject.CreatePrimitive(kShelf[i]);
            shape.transform.position = new Vector3(-5f + 2f * i, 0f, 0f);
            if (kShelf[i] == PrimitiveType.Plane)
            {
                shape.transform.localScale = new Vector3(0.1f, 0.1f, 0.1f);
                shape.transform.rotation = Quaternion.Euler(-90f, 0f, 0f);
            }
            MeshFilter filter = shape.GetComponent<MeshFilter>();
            Console.WriteLine("Shelf " + kShelf[i] + ": " +
                              (filter != null && filter.sharedMesh != null ? "mesh " + filter.sharedMesh.name : "no mesh"));
        }
    }

    bool m_SkinReported;

    void OnGUI()
    {
        if (!m_SkinReported)
        {
            m_SkinReported = true;
            Texture2D background = GUI.skin.button.normal.background;
            Console.WriteLine("Workshop skin '" + GUI.skin.name + "': button background " +
                              (background != null ? "'" + background.name + "'" : "none") + " border " + GUI.skin.button.border.left + " align " + GUI.skin.button.alignment);
        }
        GUI.Button(new Rect(20, 560, 200, 50), "Build");
    }
}
