namespace Battle
{
    // Each hit the host lands sets its target burning. Always shows its own icon.
    public class BurningTouchEffect : StatusEffect
    {
        public override bool IsNegative() { return false; }

        public override void Apply(int turns, string iconName)
        {
            base.Apply(turns, EffectLook.kBurningTouchIcon);
            if (host)
                host.TargetHit += Ignite;
            this.iconName = EffectLook.kBurningTouchIcon;
            RaiseApplied();
        }

        void Ignite(int amount, bool critical, BattleCharacter target)
        {
            if (target)
                target.AddStatusEffect(typeof(BurnEffect), EffectSupport.Settings().burningTouchTurns, "");
        }

        protected override void OnRemoved() { host.TargetHit -= Ignite; }
    }
}
