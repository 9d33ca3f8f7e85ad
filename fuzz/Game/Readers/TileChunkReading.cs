using System;
using System.IO;
using System.Text;
using SpriteToolkit;
using sp2dRuntime.TileMap;

namespace NorvoFuzz
{
    // A tile map layer as a scene file leaves it: its sizes, its chunk grid and each chunk's tiles are
    // stored fields, which need not agree (chunks missing or without tiles, tile lists of any length, a
    // grid larger or smaller than its chunk list). The input is little-endian ints: tilesX, tilesY,
    // chunkTilesX, chunkTilesY, chunkColumns, chunkRows, the chunk count, then per chunk its tile count
    // (-1: no chunk, -2: no tile list) and tiles. Reads, writes and compaction over the whole grid and
    // past it must end without an exception; a cell reads empty or as the tile written there.
    public static class TileChunkReading
    {
        const int MaximumChunks = 256;
        const int MaximumTiles = 4096;
        // The cells walked: the grid and a margin round it, capped so that huge sizes stay quick.
        const int MaximumWalk = 96;

        public static string Read(IntPtr data, int size)
        {
            var reader = new BinaryReader(new MemoryStream(FuzzInput.Bytes(data, size)));
            Layer layer = MakeLayer(reader);
            var outcome = new StringBuilder();
            outcome.AppendLine(FuzzInput.Magnitude("chunks", layer.chunkSet.chunks.Length));
            outcome.AppendLine(FuzzInput.Magnitude("stored", layer.CountStoredChunks()));
            int spanX = Walked(layer.chunkColumns, layer.chunkTilesX), spanY = Walked(layer.chunkRows, layer.chunkTilesY);
            int empty = 0;
            for (int y = -2; y < spanY; ++y)
                for (int x = -2; x < spanX; ++x)
                {
                    int raw = layer.ReadRaw(x, y);
                    int tile = layer.ReadTile(x, y);
                    FuzzInput.Require(raw == sp2dTileBits.Empty ? tile == sp2dTileBits.Empty
                                                                : tile == (raw & sp2dTileBits.SpriteIdMask),
                                      "a cell's tile is its raw value's sprite id");
                    layer.ReadFlags(x, y);
                    layer.GetChunkTiles(x, y);
                    if (raw == sp2dTileBits.Empty)
                        ++empty;
                }
            outcome.AppendLine(FuzzInput.Magnitude("empty cells", empty));
            // Writes where the fields say there are cells, each read back.
            int written = 0;
            for (int step = 0; step < 16; ++step)
            {
                int x = (step * 7) % Math.Max(1, spanX + 2) - 2, y = (step * 5) % Math.Max(1, spanY + 2) - 2;
                int tile = step * 3 + 1;
                layer.WriteTile(x, y, tile);
                int read = layer.ReadTile(x, y);
                FuzzInput.Require(read == sp2dTileBits.Empty || read == tile, "a cell reads empty or as written");
                if (read == tile)
                    ++written;
                layer.WriteFlags(x, y, sp2dTileBits.FlipHorizontal);
                if (step % 3 == 0)
                    layer.EraseTile(x, y);
            }
            outcome.AppendLine(FuzzInput.Magnitude("written", written));
            layer.CompactDirty();
            layer.MarkClean();
            layer.Compact();
            outcome.AppendLine(FuzzInput.Magnitude("stored after", layer.CountStoredChunks()));
            return outcome.ToString();
        }

        static int Walked(int chunks, int chunkTiles)
        {
            long cells = Math.Max(0L, (long)chunks * chunkTiles) + 2;
            return (int)Math.Min(cells, MaximumWalk);
        }

        static int NextInt(BinaryReader reader)
        {
            return reader.BaseStream.Position + 4 <= reader.BaseStream.Length ? reader.ReadInt32() : 0;
        }

        static Layer MakeLayer(BinaryReader reader)
        {
            var layer = new Layer();
            layer.tilesX = NextInt(reader);
            layer.tilesY = NextInt(reader);
            layer.chunkTilesX = NextInt(reader);
            layer.chunkTilesY = NextInt(reader);
            layer.chunkColumns = NextInt(reader);
            layer.chunkRows = NextInt(reader);
            int count = Math.Min(Math.Max(NextInt(reader), 0), MaximumChunks);
            layer.chunkSet.chunks = new sp2dTileChunk[count];
            for (int i = 0; i < count; ++i)
            {
                int tiles = NextInt(reader);
                if (tiles == -1)
                    continue;
                var chunk = new sp2dTileChunk();
                layer.chunkSet.chunks[i] = chunk;
                if (tiles == -2)
                {
                    chunk.tiles = null;
                    continue;
                }
                chunk.tiles = new int[Math.Min(Math.Max(tiles, 0), MaximumTiles)];
                for (int t = 0; t < chunk.tiles.Length; ++t)
                    chunk.tiles[t] = NextInt(reader);
            }
            return layer;
        }

        static byte[] Ints(params int[] values)
        {
            var bytes = new byte[values.Length * 4];
            Buffer.BlockCopy(values, 0, bytes, 0, bytes.Length);
            return bytes;
        }

        // A layer as Init makes it, one written with a few tiles, and some whose fields disagree.
        public static void WriteSeeds(string directory)
        {
            FuzzInput.WriteSeed(directory, "tiles-empty", Ints(4, 4, 2, 2, 2, 2, 4, 0, 0, 0, 0));
            FuzzInput.WriteSeed(directory, "tiles-written",
                                Ints(3, 2, 2, 2, 2, 1, 2, 4, 5, -1, 0x01000007, -1, 4, -1, -1, -1, 9));
            FuzzInput.WriteSeed(directory, "tiles-short-list", Ints(8, 8, 4, 4, 2, 2, 4, 3, 1, 2, 3, -1, -2, 16));
            FuzzInput.WriteSeed(directory, "tiles-grid-past-list", Ints(64, 64, 8, 8, 8, 8, 2, 64, 7, -1));
            FuzzInput.WriteSeed(directory, "tiles-huge-chunks", Ints(1, 1, 65536, 65536, 1, 1, 1, 2, 5, 6));
        }
    }
}
