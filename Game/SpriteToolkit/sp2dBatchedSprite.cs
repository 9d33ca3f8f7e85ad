using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // One static object drawn by a sprite batcher: a sprite of one of four kinds, a text, or an empty node
    // that only parents others. A plain record that arrives with the scene; accessors have no side effects.
    [Serializable]
    public class sp2dBatchedSprite
    {
        public enum Type
        {
            Empty = 0,
            Sprite = 1,
            TiledSprite = 2,
            SlicedSprite = 3,
            ClippedSprite = 4,
            TextMesh = 5,
        }

        [Flags]
        public enum Flags
        {
            None = 0,
            HasBoxCollider = 1,   // a tiled, sliced or clipped entry adds a box from its cached box
            SlicedBorderOnly = 2, // a sliced entry leaves out its centre cell
        }

        public string name = "";
        public sp2dSpriteCollectionData spriteCollection;
        public string formattedText = "";
        public Type type = Type.Sprite;
        public int parentId = -1; // index in the batcher's entries, -1 for none
        public int spriteId;      // -1 for no sprite
        public int textIndex = -1; // index in the batcher's text settings
        public Quaternion rotation = Quaternion.identity;
        public Vector3 position = Vector3.zero;
        public Vector3 localScale = Vector3.one;
        public Color color = Color.white;
        public Vector3 baseScale = Vector3.one;
        public int spareValue;
        public Vector2 rectMin = Vector2.zero; // sliced: left and bottom borders; clipped: clip minimum
        public Vector2 rectMax = Vector2.zero; // sliced: right and top borders; clipped: clip maximum
        public Vector2 dimensions = Vector2.zero; // texels, tiled and sliced entries
        public Vector2 boxColliderZ = new Vector2(0, 1); // x: box centre z; y: half extent in z
        public int flags;
        public int anchor;
        public Matrix4x4 relativeMatrix = Matrix4x4.identity; // entry space to batcher space, parents included
        public Vector3 cachedColliderCenter = Vector3.zero;
        public Vector3 cachedColliderExtents = Vector3.zero;

        // None without a collection or sprite; also none (for the batcher to report) for an id past the array.
        public sp2dSpriteDefinition GetSpriteDefinition()
        {
            if (!spriteCollection || spriteId == -1)
                return null;
            sp2dSpriteCollectionData instance = spriteCollection.GetEffectiveInstance();
            if (!instance || instance.definitions == null || spriteId < 0 || spriteId >= instance.definitions.Length)
                return null;
            return instance.definitions[spriteId];
        }

        public bool HasSpriteIdPastItsCollection()
        {
            if (!spriteCollection || spriteId == -1)
                return false;
            sp2dSpriteCollectionData instance = spriteCollection.GetEffectiveInstance();
            int count = instance && instance.definitions != null ? instance.definitions.Length : 0;
            return spriteId < 0 || spriteId >= count;
        }

        public bool IsDrawn() { return type != Type.Empty; }

        public bool CheckFlag(Flags mask) { return (flags & (int)mask) != 0; }

        public void SetFlag(Flags mask, bool on)
        {
            if (on)
                flags |= (int)mask;
            else
                flags &= ~(int)mask;
        }

        public float GetBoxColliderOffsetZ() { return boxColliderZ.x; }
        public void SetBoxColliderOffsetZ(float value) { boxColliderZ.x = value; }
        public float GetBoxColliderExtentZ() { return boxColliderZ.y; }
        public void SetBoxColliderExtentZ(float value) { boxColliderZ.y = value; }
        public string GetFormattedText() { return formattedText; }
        public void SetFormattedText(string value) { formattedText = value; }
        public Vector2 GetDimensions() { return dimensions; }
        public void SetDimensions(Vector2 value) { dimensions = value; }
        public Vector3 GetCachedColliderCenter() { return cachedColliderCenter; }
        public void SetCachedColliderCenter(Vector3 value) { cachedColliderCenter = value; }
        public Vector3 GetCachedColliderExtents() { return cachedColliderExtents; }
        public void SetCachedColliderExtents(Vector3 value) { cachedColliderExtents = value; }
        public Vector2 GetBorderMin() { return rectMin; }
        public void SetBorderMin(Vector2 value) { rectMin = value; }
        public Vector2 GetBorderMax() { return rectMax; }
        public void SetBorderMax(Vector2 value) { rectMax = value; }
        public Vector2 GetClipMin() { return rectMin; }
        public void SetClipMin(Vector2 value) { rectMin = value; }
        public Vector2 GetClipMax() { return rectMax; }
        public void SetClipMax(Vector2 value) { rectMax = value; }
    }
}
