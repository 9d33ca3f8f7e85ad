namespace Battle
{
    // Accepts the reward that bears id.
    public class RewardIdMatch
    {
        public int id;

        public bool Accepts(LevelUpReward reward)
        {
            return reward != null && reward.id == id;
        }
    }
}
