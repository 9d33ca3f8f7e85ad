using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // Holds display values as plain fields (tweens and timelines write them) and pushes each into the
    // sprite, nine-slice, clipped sprite, text mesh and tint of its object in every frame in which they
    // differ; direct child sprites take childColor.
    public class SpritePropertyDriver : MonoBehaviour
    {
        public sp2dBaseSprite sprite;
        public sp2dNineSliceSprite nineSlice;
        public sp2dCroppedSprite clippedSprite;
        public sp2dTextMesh textMesh;
        public ColorTint tint;
        public Color color = Color.white;
        public Color childColor = Color.white;
        public Vector3 scale = new Vector3(1f, 1f, 1f);
        public Vector2 dimensions = new Vector2(0f, 0f);
        public Color tintColor = new Color(0f, 0f, 0f, 0f);
        public Rect clipRect = new Rect(0f, 0f, 1f, 1f);

        void Awake() { CacheComponents(); }

        void Start() { ApplyAll(); }

        void Update() { PushChanges(); }

        public void CacheComponents()
        {
            if (!sprite)
                sprite = GetComponent<sp2dBaseSprite>();
            if (!nineSlice)
                nineSlice = GetComponent<sp2dNineSliceSprite>();
            if (!clippedSprite)
                clippedSprite = GetComponent<sp2dCroppedSprite>();
            if (!textMesh)
                textMesh = GetComponent<sp2dTextMesh>();
            if (!tint)
                tint = GetComponent<ColorTint>();
        }

        public void ApplyAll()
        {
            if (sprite)
            {
                sprite.SetColor(color);
                sprite.SetScale(scale);
            }
            if (nineSlice)
            {
                nineSlice.SetColor(color);
                nineSlice.SetScale(scale);
                dimensions = nineSlice.dimensions;
            }
            if (clippedSprite)
                clippedSprite.ClipRect = clipRect;
            if (textMesh)
                textMesh.SetColor(color);
            if (tint)
                tint.SetColor(tintColor);
        }

        public void PushChanges()
        {
            if (sprite)
            {
                if (sprite.GetColor() != color)
                    sprite.SetColor(color);
                if (sprite.GetScale() != scale)
                    sprite.SetScale(scale);
            }
            if (nineSlice)
            {
                if (nineSlice.GetColor() != color)
                    nineSlice.SetColor(color);
                if (!nineSlice.GetScale().Equals(scale))
                    nineSlice.SetScale(scale);
                if (!nineSlice.dimensions.Equals(dimensions))
                    nineSlice.SetDimensions(dimensions);
            }
            if (clippedSprite && clippedSprite.ClipRect != clipRect)
                clippedSprite.ClipRect = clipRect;
            if (textMesh)
            {
                if (textMesh.GetColor() != color)
                    textMesh.SetColor(color);
                if (!textMesh.GetScale().Equals(scale))
                    textMesh.SetScale(scale);
            }
            foreach (Transform child in transform)
            {
                sp2dBaseSprite childSprite = child.GetComponent<sp2dBaseSprite>();
                if (childSprite)
                    childSprite.SetColor(childColor);
            }
            if (Application.isPlaying && tint && tint.GetColor() != tintColor)
                tint.SetColor(tintColor);
        }

        public sp2dBaseSprite GetSprite() { return sprite; }
    }
}
