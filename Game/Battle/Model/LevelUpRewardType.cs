namespace Battle
{
    // What a level-up reward does.
    public enum LevelUpRewardType
    {
        StatBonus = 0,
        LearnAbility = 1,
        AbilityUpgrade = 2,
        BadgeSlot = 3,
        Item = 4,
        CounterIncrease = 5,
        CounterCapIncrease = 6,
        StatBoost = 7,
    }
}
