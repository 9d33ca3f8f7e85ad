namespace Battle
{
    // The lunge whose unblocked blow sets the target alight at a chance.
    public class BurningLungeAction : LungeStrikeAction
    {
        public float chance = 0.5f;
        public int turns = 3;

        protected override void AfterHit() { MaybeAddEffect(target, typeof(BurnEffect), chance, turns); }
    }
}
