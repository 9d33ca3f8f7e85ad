using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // Corner colours of one chunk, its far edges included: (chunkTilesX + 1) x (chunkTilesY + 1) samples,
    // row-major, or empty when every corner has the grid's blank colour.
    [Serializable]
    public class sp2dVertexColorChunk
    {
        public Color32[] colors = new Color32[0];
        public bool dirty;

        public bool GetDirty() { return dirty; }

        public void SetDirty(bool value) { dirty = value; }

        public bool IsEmpty() { return colors == null || colors.Length == 0; }
    }
}
