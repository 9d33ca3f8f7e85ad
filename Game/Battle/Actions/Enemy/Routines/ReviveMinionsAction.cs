namespace Battle
{
    // The minion boss revives one of its three fallen minions (the parts of the three-part boss): the rally
    // of TriadRallyAction, step for step. Every fallen minion's countdown ticks; the lowest comes back
    // when it has run out, or at once when all have fallen; otherwise the move does nothing at all.
    public class ReviveMinionsAction : TriadRallyAction
    {
    }
}
