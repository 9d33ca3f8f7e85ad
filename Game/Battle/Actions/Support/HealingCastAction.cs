namespace Battle
{
    // The plain cast that heals its first target by healAmount at the cast frame.
    public class HealingCastAction : DefenseBreakCastAction
    {
        public int healAmount;

        protected override void ApplyCast(BattleCharacter target) { target.Heal(healAmount); }
    }
}
