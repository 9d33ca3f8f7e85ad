namespace Battle
{
    // The leap that may leave a drain on the target after an unblocked hit.
    public class LeapStrikeDrainAction : LeapStrikeAction
    {
        public float drainChance = 0.5f; // 0..1
        public int drainTurns = 3;

        public LeapStrikeDrainAction() { UseLeapAttackTimeline(); }

        protected override void AfterHit() { MaybeDrain(this, target, drainChance, drainTurns); }
    }
}
