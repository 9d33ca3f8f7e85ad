namespace Battle
{
    // Burn damage at each of the host's turn starts, with an orange pulse.
    public class BurnEffect : StatusEffect
    {
        public TintRequest tint;

        public override void Apply(int turns, string iconName)
        {
            base.Apply(turns, EffectSupport.IconOr(iconName, EffectLook.kBurnIcon));
            tint = EffectSupport.StartPulse(host, EffectLook.kBurnSound, EffectLook.kBurnFrom, EffectLook.kBurnTo);
        }

        protected override void OnTurn()
        {
            BattleSettings settings = EffectSupport.Settings();
            TurnDamage.Deal(host, settings.burnDamage, settings.burnDamageIsPercent);
        }

        protected override void OnRemoved()
        {
            host.PopTintRequest(tint);
            tint = null;
        }
    }
}
