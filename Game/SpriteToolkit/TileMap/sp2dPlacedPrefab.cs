using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // One prefab copy placed by the last build, at a cell of a layer.
    [Serializable]
    public class sp2dPlacedPrefab
    {
        public GameObject copy;
        public int x;
        public int y;
        public int layerIndex;
    }
}
