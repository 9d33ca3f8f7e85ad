// The arena's crate falls onto the west tower and turns a bright yellow the first time it lands, so a
// screenshot shows that the 3D collision reached the script.
using NorvoEngine;

public class DroppedCrateTint : MonoBehaviour
{
    static readonly Color kLandedColor = new Color(1f, 1f, 0.2f, 1f);
    bool m_Landed;

    void OnCollisionEnter(Collision collision)
    {
        if (m_Landed)
            return;
        m_Landed = true;
        GetComponent<Renderer>().material.color = kLandedColor;
        Debug.Log("Crate landed on " + collision.gameObject.name);
    }
}
