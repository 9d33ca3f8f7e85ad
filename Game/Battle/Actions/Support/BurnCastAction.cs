namespace Battle
{
    // The plain cast that sets its first target burning for `turns` turns with a chance of `chance`.
    public class BurnCastAction : DefenseBreakCastAction
    {
        public float chance = 1.0f;

        // A chance of 1 always burns, although the engine's random value may itself be 1.
        public static bool Burns(float chance, float roll) { return chance >= 1f || roll < chance; }

        protected override void ApplyCast(BattleCharacter target)
        {
            if (Burns(chance, NorvoEngine.Random.value))
                target.AddStatusEffect(typeof(BurnEffect), turns, "");
        }
    }
}
