namespace Battle
{
    // Why the command menu refused a choice. Each has its text key and how long its message shows
    // (BattleMenu.RefusalRows).
    public enum MenuRefusal
    {
        None = 0,
        NotEnoughHealth,
        NotEnoughPoints,
        NoUsesLeft,
        PartyNotAtFullHealth,
        CannotUseNow,
        NotUsableHere,
        NotUsableInBattle,
        ItemAlreadyUsed,
    }
}
