namespace Battle
{
    // An enemy that behaves exactly as BattleCharacter; battle scripts look one up by name as this kind.
    public class PlainEnemyBC : BattleCharacter
    {
    }
}
