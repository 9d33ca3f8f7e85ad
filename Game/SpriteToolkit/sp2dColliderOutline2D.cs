using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // One outline of a 2D polygon or edge collider, in local units at scale 1.
    [Serializable]
    public class sp2dColliderOutline2D
    {
        public Vector2[] points = new Vector2[0];
    }
}
