namespace Persistence.Social
{
    // One achievement: text0 is its identifier (lookup key, Game Center identifier and the preference
    // that records the unlock); text1 to text3 are its title, description and icon sprite; text4 is unused.
    public struct AchievementData
    {
        public string text0;
        public string text1;
        public string text2;
        public string text3;
        public string text4;

        public AchievementData(string text0, string text1, string text2, string text3)
        {
            this.text0 = text0;
            this.text1 = text1;
            this.text2 = text2;
            this.text3 = text3;
            text4 = "";
        }
    }
}
