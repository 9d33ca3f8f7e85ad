using NorvoEngine;

namespace World
{
    // Drives the colour of its renderer's material (the tint tweened by flashes on HUD sprites).
    public class ColorTint : MonoBehaviour
    {
        public const string kColorProperty = "_Color";

        public Renderer target;
        public Color color = new Color(1f, 1f, 1f, 0f);

        void Awake()
        {
            if (!target)
                target = GetComponent<Renderer>();
        }

        public Color GetColor() { return color; }

        public void SetColor(Color c)
        {
            if (c == color)
                return;
            color = c;
            ApplyColor();
        }

        // Puts the colour field on the material: a tween that drives the field itself calls this each
        // update, as the field alone does not repaint.
        public void ApplyColor()
        {
            if (!target)
                target = GetComponent<Renderer>();
            if (target && target.material)
                target.material.SetColor(kColorProperty, color);
        }
    }
}
