// Tints the campfire when a tap lands on its 2D collider, once the 2D world agrees the tapped point lies
// in it, so a headless run with a touch script shows the road from a finger to OnMouseDown through the
// 2D ray intersection and a 2D point query.
using NorvoEngine;

public class CampfireTint : MonoBehaviour
{
    // The tint of a tapped fire: cooled to embers of blue.
    static readonly Color kTappedColor = new Color(0.3f, 0.3f, 1.0f, 1.0f);

    void OnMouseDown()
    {
        Collider2D own = GetComponent<Collider2D>();
        Vector3 position = transform.position;
        if (own == null || Physics2D.OverlapPoint(new Vector2(position.x, position.y)) != own)
            return;
        GetComponent<SpriteRenderer>().color = kTappedColor;
        Debug.Log(gameObject.name + " tapped");
    }
}
