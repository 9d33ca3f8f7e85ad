using System;
using NorvoEngine;
using SpriteToolkit;

namespace sp2dRuntime.TileMap
{
    // One layer of a tile map: tile values in chunks, storage only where tiles are. Cells are addressed
    // inside the chunk grid (padding cells past tilesX/tilesY included); cells outside it read as empty
    // and ignore writes.
    [Serializable]
    public class Layer
    {
        public sp2dTileChunkSet chunkSet = new sp2dTileChunkSet();
        public GameObject gameObject;
        public int id;
        public int tilesX;
        public int tilesY;
        public int chunkColumns;
        public int chunkRows;
        public int chunkTilesX;
        public int chunkTilesY;

        // The most cells a chunk may have (a 1024 x 1024 chunk); stored sizes past it give a layer of no
        // cells, as sizes of 0 do, rather than offsets and tile lists no int or memory holds.
        const long MaximumChunkCells = 1 << 20;

        // For the serializer; a layer made this way holds no chunks until Init.
        public Layer() {}

        public Layer(int id, int tilesX, int tilesY, int chunkTilesX, int chunkTilesY)
        {
            Init(id, tilesX, tilesY, chunkTilesX, chunkTilesY);
        }

        public void Init(int id, int tilesX, int tilesY, int chunkTilesX, int chunkTilesY)
        {
            if (chunkSet == null)
                chunkSet = new sp2dTileChunkSet();
            this.id = id;
            this.tilesX = tilesX;
            this.tilesY = tilesY;
            this.chunkTilesX = chunkTilesX;
            this.chunkTilesY = chunkTilesY;
            if (tilesX < 0 || tilesY < 0 || chunkTilesX <= 0 || chunkTilesY <= 0)
            {
                Debug.LogError("Tile map layer " + id + ": invalid size " + tilesX + "x" + tilesY + " in chunks of " +
                               chunkTilesX + "x" + chunkTilesY + "; the layer holds no chunks");
                chunkColumns = chunkRows = 0;
            }
            else
            {
                chunkColumns = (tilesX + chunkTilesX - 1) / chunkTilesX;
                chunkRows = (tilesY + chunkTilesY - 1) / chunkTilesY;
            }
            chunkSet.chunks = new sp2dTileChunk[chunkColumns * chunkRows];
            for (int i = 0; i < chunkSet.chunks.Length; ++i)
                chunkSet.chunks[i] = new sp2dTileChunk();
        }

        sp2dTileChunk[] Chunks { get { return chunkSet != null && chunkSet.chunks != null ? chunkSet.chunks : new sp2dTileChunk[0]; } }

        public bool IsEmpty() { return Chunks.Length == 0; }

        public sp2dTileChunk GetChunk(int cx, int cy)
        {
            sp2dTileChunk[] chunks = Chunks;
            // In 64 bits: stored grid sizes can be any int.
            long index = (long)cy * chunkColumns + cx;
            if (cx < 0 || cy < 0 || cx >= chunkColumns || cy >= chunkRows || index >= chunks.Length)
                return null;
            return chunks[index];
        }

        // The chunk holding cell (x, y) and the cell's offset in it; null outside the chunk grid.
        public sp2dTileChunk FindChunkAndOffset(int x, int y, out int offset)
        {
            offset = 0;
            if (x < 0 || y < 0 || ChunkCells() == 0)
                return null;
            int cx = x / chunkTilesX, cy = y / chunkTilesY;
            sp2dTileChunk chunk = GetChunk(cx, cy);
            if (chunk == null)
                return null;
            offset = (y - cy * chunkTilesY) * chunkTilesX + (x - cx * chunkTilesX);
            return chunk;
        }

        public int[] GetChunkTiles(int x, int y)
        {
            int offset;
            sp2dTileChunk chunk = FindChunkAndOffset(x, y, out offset);
            return chunk == null ? null : chunk.tiles;
        }

        public bool TryReadRaw(int x, int y, out int raw)
        {
            raw = sp2dTileBits.Empty;
            int offset;
            sp2dTileChunk chunk = FindChunkAndOffset(x, y, out offset);
            if (chunk == null || chunk.IsEmpty() || offset >= chunk.tiles.Length)
                return false;
            raw = chunk.tiles[offset];
            return true;
        }

        public int ReadRaw(int x, int y)
        {
            int raw;
            return TryReadRaw(x, y, out raw) ? raw : sp2dTileBits.Empty;
        }

        public int ReadTile(int x, int y)
        {
            int raw = ReadRaw(x, y);
            return raw == sp2dTileBits.Empty ? sp2dTileBits.Empty : raw & sp2dTileBits.SpriteIdMask;
        }

        public int ReadFlags(int x, int y)
        {
            int raw = ReadRaw(x, y);
            return raw == sp2dTileBits.Empty ? 0 : raw & sp2dTileBits.FlagMask;
        }

        public void WriteRawInChunk(int x, int y, int raw)
        {
            int offset;
            sp2dTileChunk chunk = FindChunkAndOffset(x, y, out offset);
            if (chunk == null)
                return;
            AllocateTiles(chunk);
            // A stored list may be shorter than its chunk: from the first write past its end it covers
            // the whole chunk, the cells it did not hold empty.
            if (offset >= chunk.tiles.Length)
            {
                int stored = chunk.tiles.Length;
                Array.Resize(ref chunk.tiles, ChunkCells());
                for (int i = stored; i < chunk.tiles.Length; ++i)
                    chunk.tiles[i] = sp2dTileBits.Empty;
            }
            chunk.tiles[offset] = raw;
            chunk.dirty = true;
        }

        // The cells of one chunk; 0 when the stored sizes give none or more than a chunk may have.
        int ChunkCells()
        {
            long cells = (long)chunkTilesX * chunkTilesY;
            return chunkTilesX > 0 && chunkTilesY > 0 && cells <= MaximumChunkCells ? (int)cells : 0;
        }

        public void WriteRaw(int x, int y, int raw) { WriteRawInChunk(x, y, raw); }

        public void WriteTile(int x, int y, int tile)
        {
            int flags = ReadFlags(x, y);
            WriteRawInChunk(x, y, tile == sp2dTileBits.Empty ? sp2dTileBits.Empty : tile | flags);
        }

        public void WriteFlags(int x, int y, int flags)
        {
            int tile = ReadTile(x, y);
            if (tile != sp2dTileBits.Empty)
                WriteRawInChunk(x, y, tile | flags);
        }

        public void EraseTile(int x, int y) { WriteTile(x, y, sp2dTileBits.Empty); }

        public void AllocateTiles(sp2dTileChunk chunk)
        {
            if (!chunk.IsEmpty())
                return;
            chunk.tiles = new int[ChunkCells()];
            for (int i = 0; i < chunk.tiles.Length; ++i)
                chunk.tiles[i] = sp2dTileBits.Empty;
        }

        public void CompactChunk(sp2dTileChunk chunk)
        {
            if (chunk == null)
                return;
            if (chunk.tiles != null)
                foreach (int raw in chunk.tiles)
                    if (raw != sp2dTileBits.Empty)
                        return;
            chunk.tiles = new int[0];
        }

        public void Compact()
        {
            foreach (sp2dTileChunk chunk in Chunks)
                CompactChunk(chunk);
        }

        public void CompactDirty()
        {
            foreach (sp2dTileChunk chunk in Chunks)
                if (chunk != null && chunk.dirty)
                    CompactChunk(chunk);
        }

        public void MarkClean()
        {
            foreach (sp2dTileChunk chunk in Chunks)
                if (chunk != null)
                    chunk.dirty = false;
        }

        public int CountStoredChunks()
        {
            int count = 0;
            foreach (sp2dTileChunk chunk in Chunks)
                if (chunk != null && !chunk.IsEmpty())
                    ++count;
            return count;
        }

        // Leaves entries absent: the layer must be re-initialised before any other use.
        public void DropAllChunks() { chunkSet.chunks = new sp2dTileChunk[Chunks.Length]; }

        public void DisposeGenerated(sp2dTileMapComponent map)
        {
            foreach (sp2dTileChunk chunk in Chunks)
                if (chunk != null && chunk.HasGenerated())
                {
                    chunk.DisposeColliders(map);
                    chunk.DisposeGenerated(map);
                }
        }
    }
}
