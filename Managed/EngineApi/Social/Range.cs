namespace NorvoEngine.SocialPlatforms
{
    // Which leaderboard entries to load: `from` is the first rank, counted from 1.
    public struct Range
    {
        public int from;
        public int count;

        public Range(int fromValue, int valueCount)
        {
            from = fromValue;
            count = valueCount;
        }
    }
}
