namespace Battle
{
    // Poison damage at each of the host's turn starts, with a green pulse.
    public class PoisonEffect : StatusEffect
    {
        public TintRequest tint;

        public override void Apply(int turns, string iconName)
        {
            base.Apply(turns, EffectSupport.IconOr(iconName, EffectLook.kPoisonIcon));
            tint = EffectSupport.StartPulse(host, EffectLook.kPoisonSound, EffectLook.kPoisonFrom, EffectLook.kPoisonTo);
        }

        protected override void OnTurn()
        {
            BattleSettings settings = EffectSupport.Settings();
            TurnDamage.Deal(host, settings.poisonDamage, settings.poisonDamageIsPercent);
        }

        protected override void OnRemoved()
        {
            host.PopTintRequest(tint);
            tint = null;
        }
    }
}
