using System;

namespace SpriteToolkit
{
    // Maps a resource identifier to the resource name of its wrapper asset.
    [Serializable]
    public class sp2dResourceTableEntry
    {
        public string label = ""; // for people only
        public string resourceId = "";
        public string resourceName = "";
    }
}
