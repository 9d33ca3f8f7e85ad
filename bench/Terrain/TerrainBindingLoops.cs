// Managed loops over TerrainData.GetHeights and SetHeights on the whole of a 513 x 513 heightmap.
using NorvoEngine;

namespace NorvoBench
{
    public static class TerrainBindingLoops
    {
        public const int Resolution = 513;

        public static TerrainData MakeData()
        {
            var data = new TerrainData();
            data.heightmapResolution = Resolution;
            data.size = new Vector3(512, 60, 512);
            return data;
        }

        // Each call hands back a new array of the whole map, as scripts get it.
        public static float GetHeights(TerrainData data, int count)
        {
            float sum = 0;
            for (int i = 0; i < count; ++i)
                sum += data.GetHeights(0, 0, Resolution, Resolution)[i & 255, 7];
            return sum;
        }

        // The floor under GetHeights: a fresh array of the whole map each time, every sample written by the
        // runtime's own block copy instead of the call, read as GetHeights' result is.
        public static float FreshArrays(TerrainData data, int count)
        {
            float[,] source = Ramp(0.25f);
            int bytes = Resolution * Resolution * sizeof(float);
            float sum = 0;
            for (int i = 0; i < count; ++i)
            {
                var heights = new float[Resolution, Resolution];
                System.Buffer.BlockCopy(source, 0, heights, 0, bytes);
                sum += heights[i & 255, 7];
            }
            return sum;
        }

        // Two whole maps in turn, so every call changes every sample.
        public static int SetHeights(TerrainData data, int count)
        {
            float[,] low = Ramp(0.25f), high = Ramp(0.5f);
            for (int i = 0; i < count; ++i)
                data.SetHeights(0, 0, (i & 1) == 0 ? low : high);
            return count;
        }

        public static float[,] Ramp(float top)
        {
            var heights = new float[Resolution, Resolution];
            for (int z = 0; z < Resolution; ++z)
                for (int x = 0; x < Resolution; ++x)
                    heights[z, x] = top * (x + z) / (2 * (Resolution - 1));
            return heights;
        }
    }
}
