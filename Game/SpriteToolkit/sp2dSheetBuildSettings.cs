using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // A sprite sheet cut into tiles of one size when a collection is built.
    [Serializable]
    public class sp2dSheetBuildSettings
    {
        public const string kUnnamed = "Empty";

        public Texture texture;
        public int tileWidth;
        public int tileHeight;
        public int tileSpacing;
        public int anchor = 4;
        public int tileMargin;
        public Vector3 scale = new Vector3(1, 1, 1);
        public bool pad;
        public bool additive;
        public int colliderKind;
        public int count;

        public void CopyFrom(sp2dSheetBuildSettings other)
        {
            texture = other.texture;
            tileWidth = other.tileWidth;
            tileHeight = other.tileHeight;
            tileSpacing = other.tileSpacing;
            anchor = other.anchor;
            tileMargin = other.tileMargin;
            scale = other.scale;
            pad = other.pad;
            additive = other.additive;
            colliderKind = other.colliderKind;
            count = other.count;
        }

        public bool CompareTo(sp2dSheetBuildSettings other)
        {
            return texture == other.texture && tileWidth == other.tileWidth && tileHeight == other.tileHeight &&
                   tileSpacing == other.tileSpacing && anchor == other.anchor && tileMargin == other.tileMargin &&
                   scale == other.scale && pad == other.pad && additive == other.additive &&
                   colliderKind == other.colliderKind && count == other.count;
        }

        public string GetDisplayName() { return texture ? texture.name : kUnnamed; }
    }
}
