using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // A named region of a sprite's build source.
    [Serializable]
    public class sp2dBuildRegionEntry
    {
        public string name = "";
        public int kind;
        public Vector2 origin = Vector2.zero;
        public Vector2 size = Vector2.zero;
        public float angle;

        public void CopyFrom(sp2dBuildRegionEntry other)
        {
            name = other.name;
            kind = other.kind;
            origin = other.origin;
            size = other.size;
            angle = other.angle;
        }

        public bool CompareTo(sp2dBuildRegionEntry other)
        {
            return name == other.name && kind == other.kind && origin == other.origin && size == other.size &&
                   angle == other.angle;
        }
    }
}
