namespace Battle
{
    // The green drain a curse, or a rushing enemy's unblocked last blow, leaves on its target: at each of the
    // host's turn starts it takes a share of the host's maximum HP, and it tints the host green while it
    // lasts; its turns count down as every effect's do.
    public class GreenDrainEffect : StatusEffect
    {
        public TintRequest tint;

        public override void Apply(int turns, string iconName)
        {
            base.Apply(turns, iconName);
            tint = EffectSupport.StartPulse(host, EffectLook.kDrainSound, EffectLook.kGreenDrainFrom, EffectLook.kGreenDrainTo);
        }

        protected override void OnTurn() { TurnDamage.Deal(host, TurnDamage.kDrainPercent, true); }

        protected override void OnRemoved()
        {
            host.PopTintRequest(tint);
            tint = null;
        }
    }
}
