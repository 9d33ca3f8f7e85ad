namespace SpriteToolkit
{
    // Orders the start offsets of groups of k sorted corner indices (k 3 for triangles, 2 for edges) by
    // the groups' corners; the first differing corner's difference is the result, not only its sign.
    public class sp2dCornerOrder
    {
        public int[] corners;
        public int k;

        public int Compare(int a, int b)
        {
            for (int j = 0; j < k; ++j)
            {
                int diff = unchecked(corners[a + j] - corners[b + j]);
                if (diff != 0)
                    return diff;
            }
            return 0;
        }
    }
}
