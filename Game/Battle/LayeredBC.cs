namespace Battle
{
    // One part of a layered boss; its removal is not counted as a defeated enemy.
    public class LayeredBC : BattleCharacter
    {
    }
}
