using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // Holds display values as plain fields (tweens and timelines write them) and pushes each into the
    // sprite, nine-slice, clipped sprite, text mesh and tint of its object in every frame in which they
    // differ (through SpritePropertyDriverWatch, after the updates); direct child sprites take childColor.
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

        Transform cachedTransform;
        int childCount;

        void Awake() { CacheComponents(); }

        void Start() { ApplyAll(); }

        void OnEnable() { SpritePropertyDriverWatch.Add(this); }

        void OnDisable() { SpritePropertyDriverWatch.Remove(this); }

        // A reference never set answers without asking the engine; a destroyed one counts as missing.
        // PushChanges spells the same test out, as it runs for every driver every frame.
        static bool Has(Object component) { return (object)component != null && component; }

        public void CacheComponents()
        {
            cachedTransform = transform;
            childCount = cachedTransform.childCount;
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
            if ((object)sprite != null && sprite)
            {
                // The path every driver takes, so the two comparisons are spelled out here: the colour
                // exactly, the scale as the vector's inequality (a squared distance of at least 9.99999944e-11).
                if (sprite.color.r != color.r || sprite.color.g != color.g || sprite.color.b != color.b ||
                    sprite.color.a != color.a)
                    sprite.SetColor(color);
                float x = sprite.scale.x - scale.x, y = sprite.scale.y - scale.y, z = sprite.scale.z - scale.z;
                if (x * x + y * y + z * z >= 9.99999944e-11f)
                    sprite.SetScale(scale);
            }
            if ((object)nineSlice != null && nineSlice)
            {
                if (!SameColor(ref nineSlice.color, ref color))
                    nineSlice.SetColor(color);
                if (!nineSlice.GetScale().Equals(scale))
                    nineSlice.SetScale(scale);
                if (!nineSlice.dimensions.Equals(dimensions))
                    nineSlice.SetDimensions(dimensions);
            }
            if ((object)clippedSprite != null && clippedSprite && clippedSprite.ClipRect != clipRect)
                clippedSprite.ClipRect = clipRect;
            if ((object)textMesh != null && textMesh)
            {
                Color shown = textMesh.GetColor();
                if (!SameColor(ref shown, ref color))
                    textMesh.SetColor(color);
                if (!textMesh.GetScale().Equals(scale))
                    textMesh.SetScale(scale);
            }
            if (childCount > 0)
                ColourChildren();
            if ((object)tint != null && tint && Application.isPlaying && !SameColor(ref tint.color, ref tintColor))
                tint.SetColor(tintColor);
        }

        // Exact, component by component; by reference, as this runs for every driver every frame.
        static bool SameColor(ref Color a, ref Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

        // The engine tells of every child added or taken away, so the count is kept rather than asked for.
        void OnTransformChildrenChanged() { childCount = transform.childCount; }

        // Direct children only, by index: no enumerator is made each frame.
        void ColourChildren()
        {
            for (int i = 0; i < childCount; i++)
            {
                sp2dBaseSprite childSprite = cachedTransform.GetChild(i).GetComponent<sp2dBaseSprite>();
                if (Has(childSprite))
                    childSprite.SetColor(childColor);
            }
        }

        public sp2dBaseSprite GetSprite() { return sprite; }
    }
}
