using System;

namespace SpriteToolkit
{
    // Authoring data; nothing at run time reads it.
    [Serializable]
    public class sp2dTileIdList
    {
        public int[] ids = new int[0];
    }
}
