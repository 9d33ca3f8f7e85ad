namespace Battle
{
    // The host loses its turns for the full count. No icon.
    public class StunEffect : StatusEffect
    {
        public override void Apply(int turns, string iconName)
        {
            base.Apply(turns, iconName ?? "");
            if (!host)
                return;
            host.combatFlags.impaired = true;
            host.RefreshIdle();
            host.PlayIdle(true);
            EffectSupport.PlaySound(EffectLook.kStunSound);
        }

        protected override void OnRemoved()
        {
            host.combatFlags.impaired = false;
            host.RefreshIdle();
            host.PlayIdle(true);
        }
    }
}
