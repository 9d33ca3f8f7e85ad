namespace Battle
{
    // The status cast on the standard attack clip that burns instead of poisoning.
    public class BurnCastActionB : StatusCastAction
    {
        public const string kAttackClip = "Attack";

        protected override string CastClip() { return kAttackClip; }

        protected override void ApplyCast(BattleCharacter target) { target.AddStatusEffect(typeof(BurnEffect), turns, ""); }
    }
}
