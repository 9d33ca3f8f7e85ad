using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // Orders point indices by the positions they name (sp2dTileCollision2D.ComparePoints). Refers to the
    // builder's array for the length of one sort; an index outside it raises IndexOutOfRangeException.
    public class sp2dVertexOrder2D
    {
        public Vector2[] points;

        public int Compare(int a, int b)
        {
            Vector2 first = points[a];
            Vector2 second = points[b];
            return sp2dTileCollision2D.ComparePoints(first, second);
        }
    }
}
