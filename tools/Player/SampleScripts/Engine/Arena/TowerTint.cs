// Tints the tower it sits on when a tap lands on its collider, so a headless run with a touch script
// shows the road from a finger to OnMouseDown in its screenshot.
using NorvoEngine;

public class TowerTint : MonoBehaviour
{
    // The tint of a tapped tower: a cold blue against the warm stone.
    static readonly Color kTappedColor = new Color(0.2f, 0.4f, 1.0f, 1.0f);

    void OnMouseDown()
    {
        GetComponent<Renderer>().material.color = kTappedColor;
        Debug.Log(gameObject.name + " tapped");
    }
}
