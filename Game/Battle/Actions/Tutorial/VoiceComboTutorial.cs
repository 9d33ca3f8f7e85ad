namespace Battle
{
    // The voice combo that teaches the chained tap: at every chained blow, though not at the finisher's,
    // game time stops with an instruction until the player taps, and that tap answers the window.
    public class VoiceComboTutorial : VoiceComboAbility
    {
        public const string kTextKey = "VoiceComboTap";

        protected override string ChainFreezeTextKey() { return kTextKey; }
    }
}
