namespace Battle
{
    // What a badge effect does; 10 and above do nothing.
    public enum BadgeEffectType
    {
        AddStatusEffect = 0,
        StatMultiplier = 1,
        Drops = 2,
        XPMultiplier = 3,
        AttackFactorVs = 4,
        DefenseFactorVs = 5,
        CritFactorVs = 6,
        EffectResistance = 7,
        KindResistance = 8,
        Heal = 9,
    }
}
