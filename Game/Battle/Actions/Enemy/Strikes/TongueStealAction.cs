namespace Battle
{
    // The tongue enemy's theft under the name its move tables use: the theft of ShedStealAction, step for
    // step (the tongue is the carrier's grabber).
    public class TongueStealAction : ShedStealAction
    {
    }
}
