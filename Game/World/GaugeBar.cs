using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // A bar drawn by a sliced sprite whose width shows a value. Below the sprite's minimum width (where
    // its borders would overlap) the sprite keeps that width and is squeezed along x instead.
    public class GaugeBar : MonoBehaviour
    {
        public sp2dNineSliceSprite sprite;
        public float minimumWidth = 10f;

        public float Width { get { return sprite ? sprite.Dimensions.x * sprite.transform.localScale.x : 0f; } }

        public void SetValue(float width)
        {
            if (!sprite || Mathf.Approximately(width, Width))
                return;
            Vector2 size = sprite.Dimensions;
            Vector3 scale = sprite.transform.localScale;
            if (width < minimumWidth)
            {
                sprite.SetDimensions(new Vector2(minimumWidth, size.y));
                scale.x = minimumWidth > 0f ? width / minimumWidth : 0f;
            }
            else
            {
                sprite.SetDimensions(new Vector2(width, size.y));
                scale.x = 1f;
            }
            sprite.transform.localScale = scale;
        }
    }
}
