// The camp's crate turns from wood to a dusty blue-grey the first time it lands, so a screenshot shows
// that the 2D collision reached the script.
using NorvoEngine;

public class CrateTint : MonoBehaviour
{
    void OnCollisionEnter2D()
    {
        SpriteRenderer sprite = GetComponent<SpriteRenderer>();
        if (sprite != null)
            sprite.color = new Color(0.5f, 1f, 1f, 1f);
    }
}
