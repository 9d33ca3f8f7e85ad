namespace Battle
{
    // The drain an enemy leaves on a party member it hit with a draining leap: at each of the
    // host's turn starts it takes a share of the host's maximum HP, and it tints the host orange while it
    // lasts; its turns count down as every effect's do.
    public class OrangeDrainEffect : StatusEffect
    {
        public TintRequest tint;

        public override void Apply(int turns, string iconName)
        {
            base.Apply(turns, iconName);
            tint = EffectSupport.StartPulse(host, EffectLook.kDrainSound, EffectLook.kOrangeDrainFrom, EffectLook.kOrangeDrainTo);
        }

        protected override void OnTurn() { TurnDamage.Deal(host, TurnDamage.kDrainPercent, true); }

        protected override void OnRemoved()
        {
            host.PopTintRequest(tint);
            tint = null;
        }
    }
}
