using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // Orders vertex indices by the positions they name (sp2dTileCollision3D.ComparePoints). Refers to the
    // builder's array for the length of one sort; an index outside it raises IndexOutOfRangeException.
    public class sp2dVertexOrder3D
    {
        public Vector3[] vertices;

        public int Compare(int a, int b)
        {
            Vector3 first = vertices[a];
            Vector3 second = vertices[b];
            return sp2dTileCollision3D.ComparePoints(first, second);
        }
    }
}
