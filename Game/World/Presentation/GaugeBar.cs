using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // A bar drawn by a sliced sprite whose width shows a value. Below minWidth (where the sprite's end
    // caps would overlap) the sprite keeps that width and is squeezed along x instead.
    public class GaugeBar : MonoBehaviour
    {
        public sp2dNineSliceSprite sprite;
        public float minWidth = 10f;
        public float value;

        // The width on screen: the sprite's width times its x scale.
        public float Width { get { return sprite ? sprite.Dimensions.x * sprite.transform.localScale.x : 0f; } }

        void Awake()
        {
            if (!sprite)
                sprite = GetComponent<sp2dNineSliceSprite>();
            if (sprite)
                value = sprite.Dimensions.x;
        }

        public float GetValue() { return value; }

        // For tweens of the fill.
        public float Value { get { return value; } set { SetValue(value); } }

        public void SetValue(float v)
        {
            if (v == value)
                return;
            value = v;
            if (!sprite)
                return;
            float height = sprite.Dimensions.y;
            Vector3 scale = sprite.transform.localScale;
            if (v >= minWidth)
            {
                sprite.SetDimensions(new Vector2(v, height));
                scale.x = 1f;
            }
            else
            {
                sprite.SetDimensions(new Vector2(minWidth, height));
                scale.x = minWidth > 0f ? v / minWidth : 0f;
            }
            sprite.transform.localScale = scale;
        }
    }
}
