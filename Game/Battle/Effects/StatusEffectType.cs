namespace Battle
{
    // The kinds of status effect that resistances are kept for.
    public enum StatusEffectType
    {
        None = 0,
        Poison = 1,
        Burn = 2,
        Stun = 3,
        Freeze = 4,
        StatDown = 5,
        StatUp = 6,
        Regeneration = 7,
        Shield = 8,
    }
}
