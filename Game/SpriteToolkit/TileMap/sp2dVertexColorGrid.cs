using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // One colour per cell corner of a tile map, in chunks of the tile chunks' size. Corner (x, y) is the
    // lower-left corner of cell (x, y); corners on a chunk boundary are stored in every chunk holding
    // them. Corners outside 0..chunkColumns*chunkTilesX, 0..chunkRows*chunkTilesY read blankColor and
    // ignore writes.
    [Serializable]
    public class sp2dVertexColorGrid
    {
        public sp2dVertexColorChunk[] chunks = new sp2dVertexColorChunk[0];
        public Color blankColor = Color.white;
        public int chunkColumns;
        public int chunkRows;
        public int chunkTilesX;
        public int chunkTilesY;

        public sp2dVertexColorGrid() {}

        public sp2dVertexColorGrid(int tilesX, int tilesY, int chunkTilesX, int chunkTilesY)
        {
            Init(tilesX, tilesY, chunkTilesX, chunkTilesY);
        }

        public void Init(int tilesX, int tilesY, int chunkTilesX, int chunkTilesY)
        {
            this.chunkTilesX = chunkTilesX;
            this.chunkTilesY = chunkTilesY;
            if (tilesX < 0 || tilesY < 0 || chunkTilesX <= 0 || chunkTilesY <= 0)
            {
                Debug.LogError("Tile map colours: invalid size " + tilesX + "x" + tilesY + " in chunks of " + chunkTilesX +
                               "x" + chunkTilesY + "; no corner can be stored");
                chunkColumns = chunkRows = 0;
            }
            else
            {
                chunkColumns = (tilesX + chunkTilesX - 1) / chunkTilesX;
                chunkRows = (tilesY + chunkTilesY - 1) / chunkTilesY;
            }
            chunks = new sp2dVertexColorChunk[0];
        }

        int Stride { get { return chunkTilesX + 1; } }

        public void CreateChunks()
        {
            chunks = new sp2dVertexColorChunk[chunkColumns * chunkRows];
            for (int i = 0; i < chunks.Length; ++i)
                chunks[i] = new sp2dVertexColorChunk();
        }

        public void RemoveChunks() { chunks = new sp2dVertexColorChunk[0]; }

        public bool IsEmpty() { return chunks == null || chunks.Length == 0; }

        public sp2dVertexColorChunk TryGetChunk(int cx, int cy)
        {
            if (IsEmpty() || cx < 0 || cy < 0 || cx >= chunkColumns || cy >= chunkRows)
                return null;
            int index = cy * chunkColumns + cx;
            return index < chunks.Length ? chunks[index] : null;
        }

        public sp2dVertexColorChunk GetChunk(int cx, int cy)
        {
            sp2dVertexColorChunk chunk = TryGetChunk(cx, cy);
            if (chunk == null)
                return null;
            AllocateSamples(chunk);
            return chunk;
        }

        public void AllocateSamples(sp2dVertexColorChunk chunk)
        {
            if (!chunk.IsEmpty())
                return;
            chunk.colors = new Color32[Stride * (chunkTilesY + 1)];
            ResetChunk(chunk);
        }

        public void ResetChunk(sp2dVertexColorChunk chunk)
        {
            if (chunk == null || chunk.colors == null)
                return;
            Color32 blank = blankColor;
            for (int i = 0; i < chunk.colors.Length; ++i)
                chunk.colors[i] = blank;
        }

        public void CompactChunk(sp2dVertexColorChunk chunk)
        {
            if (chunk == null)
                return;
            Color32 blank = blankColor;
            if (chunk.colors != null)
                foreach (Color32 c in chunk.colors)
                    if (c.r != blank.r || c.g != blank.g || c.b != blank.b || c.a != blank.a)
                        return;
            chunk.colors = new Color32[0];
        }

        public void Compact()
        {
            if (chunks != null)
                foreach (sp2dVertexColorChunk chunk in chunks)
                    CompactChunk(chunk);
        }

        public void MarkClean()
        {
            if (chunks != null)
                foreach (sp2dVertexColorChunk chunk in chunks)
                    if (chunk != null)
                        chunk.dirty = false;
        }

        public int CountStoredChunks()
        {
            int count = 0;
            if (chunks != null)
                foreach (sp2dVertexColorChunk chunk in chunks)
                    if (chunk != null && !chunk.IsEmpty())
                        ++count;
            return count;
        }

        bool InCornerRange(int x, int y)
        {
            return x >= 0 && y >= 0 && x <= chunkColumns * chunkTilesX && y <= chunkRows * chunkTilesY &&
                   chunkColumns > 0 && chunkRows > 0;
        }

        // The chunk holding corner (x, y) for reading; the far edge of the map falls in the last chunk's
        // extra column and row. Null outside the corner range or when the grid has no chunks.
        public sp2dVertexColorChunk FindChunkAndOffset(int x, int y, out int offset)
        {
            offset = 0;
            if (IsEmpty() || !InCornerRange(x, y))
                return null;
            int cx = Mathf.Clamp(x / chunkTilesX, 0, chunkColumns - 1);
            int cy = Mathf.Clamp(y / chunkTilesY, 0, chunkRows - 1);
            offset = (y - cy * chunkTilesY) * Stride + (x - cx * chunkTilesX);
            return TryGetChunk(cx, cy);
        }

        public Color GetCornerColor(int x, int y)
        {
            int offset;
            sp2dVertexColorChunk chunk = FindChunkAndOffset(x, y, out offset);
            if (chunk == null || chunk.IsEmpty() || offset >= chunk.colors.Length)
                return blankColor;
            return chunk.colors[offset];
        }

        public void SetCornerColor(int x, int y, Color color)
        {
            if (!InCornerRange(x, y))
            {
                Debug.LogError("Tile map colours: corner (" + x + ", " + y + ") lies outside the grid; ignored");
                return;
            }
            if (IsEmpty())
                CreateChunks();
            // A corner on a chunk boundary belongs first to the chunk below and left of it.
            int cx = Mathf.Max(x - 1, 0) / chunkTilesX;
            int cy = Mathf.Max(y - 1, 0) / chunkTilesY;
            Color32 sample = color;
            Store(cx, cy, x, y, sample);
            bool right = x != 0 && x % chunkTilesX == 0 && cx + 1 < chunkColumns;
            bool up = y != 0 && y % chunkTilesY == 0 && cy + 1 < chunkRows;
            if (right)
                Store(cx + 1, cy, x, y, sample);
            if (up)
                Store(cx, cy + 1, x, y, sample);
            if (right && up)
                Store(cx + 1, cy + 1, x, y, sample);
        }

        void Store(int cx, int cy, int x, int y, Color32 sample)
        {
            sp2dVertexColorChunk chunk = GetChunk(cx, cy);
            if (chunk == null)
                return;
            chunk.colors[(y - cy * chunkTilesY) * Stride + (x - cx * chunkTilesX)] = sample;
            chunk.dirty = true;
        }

        public void ResetAll(Color color)
        {
            blankColor = color;
            if (chunks != null)
                foreach (sp2dVertexColorChunk chunk in chunks)
                    ResetChunk(chunk);
            Compact();
        }
    }
}
