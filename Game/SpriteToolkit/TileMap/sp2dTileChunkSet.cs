using System;

namespace SpriteToolkit
{
    // The chunks of a layer, row-major (index = cy * chunkColumns + cx).
    [Serializable]
    public class sp2dTileChunkSet
    {
        public sp2dTileChunk[] chunks = new sp2dTileChunk[0];
    }
}
