using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // One layer of a tile map's settings; maps match their layers to these by id.
    [Serializable]
    public class sp2dTileLayerSettings
    {
        public string name;
        public string sortingLayerName = "";
        public PhysicMaterial colliderMaterial3D;
        public PhysicsMaterial2D colliderMaterial2D;
        public int id;
        public bool useVertexColors = true;
        public bool buildColliders = true;
        public float depth = 0.1f; // z distance from the previous layer, local units
        public int objectLayer;
        public int sortingOrder;
        public bool editorOnly;
    }
}
