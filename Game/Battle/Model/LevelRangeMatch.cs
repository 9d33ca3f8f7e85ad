namespace Battle
{
    // Accepts the level whose experience range [xpStart, xpEnd) holds value.
    public class LevelRangeMatch
    {
        public int value;

        public bool Accepts(LevelData data)
        {
            return data != null && value >= data.xpStart && value < data.xpEnd;
        }
    }
}
