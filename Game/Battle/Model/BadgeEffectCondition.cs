namespace Battle
{
    // When a badge effect acts.
    public enum BadgeEffectCondition
    {
        Permanent = 0,
        TargetHit = 1,
        AttackReceived = 2,
        AttackBlocked = 3,
        Defeated = 4,
        BattleStarted = 5,
        PartyTurnStarted = 6,
    }
}
