using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // One outline of a sprite's collider source: a closed loop needs three points, an open line two.
    [Serializable]
    public class sp2dOutlineIsland
    {
        public Vector2[] points;
        public bool closed = true;

        public bool IsValid()
        {
            int count = points != null ? points.Length : 0;
            return closed ? count >= 3 : count >= 2;
        }

        public void CopyFrom(sp2dOutlineIsland other)
        {
            closed = other.closed;
            points = new Vector2[other.points != null ? other.points.Length : 0];
            for (int i = 0; i < points.Length; ++i)
                points[i] = other.points[i];
        }

        public bool CompareTo(sp2dOutlineIsland other)
        {
            int count = points != null ? points.Length : 0;
            int otherCount = other.points != null ? other.points.Length : 0;
            if (closed != other.closed || count != otherCount)
                return false;
            for (int i = 0; i < count; ++i)
                if (points[i] != other.points[i])
                    return false;
            return true;
        }
    }
}
