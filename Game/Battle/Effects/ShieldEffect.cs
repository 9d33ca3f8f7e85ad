using System.Collections;
using NorvoEngine;
using World;

namespace Battle
{
    // A shield that takes the first damage its host would take (an attack or a damage tick) and is used
    // up by it. Its picture is a pooled status overlay: shown when applied, broken when the shield is used
    // up and ended when it is removed otherwise.
    public class ShieldEffect : StatusEffect
    {
        public const string kOverlayPrefab = "ShieldOverlay";

        public StatusOverlay overlay;

        public override bool IsNegative() { return false; }

        public override void Apply(int turns, string iconName)
        {
            base.Apply(turns, iconName);
            if (!host)
                return;
            host.DamageTaking += Absorb;
            ObjectPool pool = ObjectPool.GetInstance();
            overlay = pool ? pool.SpawnAs<StatusOverlay>(kOverlayPrefab, false) : null;
            if (!overlay)
                return;
            overlay.SetHost(host);
            EffectSupport.RunOnBattle(overlay.Show());
        }

        // The overlay breaks and goes back to the pool on its own; the removal that follows leaves it be.
        void Absorb(DamageResult damage, bool blocked)
        {
            damage.amount = 0;
            damage.critical = false;
            if (overlay)
                EffectSupport.RunOnBattle(overlay.Hide(false));
            overlay = null;
            Remove();
        }

        protected override void OnRemoved()
        {
            if (host)
                host.DamageTaking -= Absorb;
            if (overlay)
                EffectSupport.RunOnBattle(overlay.Hide(true));
            overlay = null;
        }
    }
}
