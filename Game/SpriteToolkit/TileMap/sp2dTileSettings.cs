using System;

namespace SpriteToolkit
{
    // Per-sprite tile settings. Only addPrefabPosition is read at run time; the rest is authoring data.
    [Serializable]
    public class sp2dTileSettings
    {
        public string label = "";
        public int paintWeight;
        public bool hidden;
        public bool addPrefabPosition;
    }
}
