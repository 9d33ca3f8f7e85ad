namespace Battle
{
    // Every harmful effect added while it lasts is applied and removed at once; the ward stays.
    public class NegativeWardEffect : StatusEffect
    {
        public override bool IsNegative() { return false; }

        public override void Apply(int turns, string iconName)
        {
            base.Apply(turns, EffectSupport.IconOr(iconName, EffectLook.kWardIcon));
            if (host)
                host.StatusEffectAdded += Ward;
        }

        void Ward(StatusEffect effect)
        {
            if (effect && effect.IsNegative())
                effect.Remove();
        }

        protected override void OnRemoved() { host.StatusEffectAdded -= Ward; }
    }
}
