namespace Battle
{
    // The sweep combo that teaches the chained tap: at every chained blow, though not at the finisher's,
    // game time stops with an instruction until the player taps, and that tap answers the window.
    public class SweepComboTutorial : SweepComboAbility
    {
        public const string kTextKey = "SweepComboTap";

        protected override string ChainFreezeTextKey() { return kTextKey; }
    }
}
