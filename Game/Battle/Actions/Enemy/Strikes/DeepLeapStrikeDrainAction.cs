namespace Battle
{
    // The deep leap that may leave a drain on the target after an unblocked hit.
    public class DeepLeapStrikeDrainAction : DeepLeapStrikeAction
    {
        public float drainChance = 0.5f; // 0..1
        public int drainTurns = 3;

        protected override void AfterHit() { MaybeDrain(this, target, drainChance, drainTurns); }
    }
}
