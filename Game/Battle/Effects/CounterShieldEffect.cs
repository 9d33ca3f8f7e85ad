using System.Collections.Generic;
using NorvoEngine;
using World;

namespace Battle
{
    // Takes the first of: one attack (and strikes back when it was blocked), one damage tick, one new
    // harmful effect (removed) or one renewal of a harmful effect (undone); then it is used up. No icon.
    // Its picture is a pooled status overlay: shown when applied, faded while the host acts, broken when
    // used up and ended when removed.
    public class CounterShieldEffect : StatusEffect
    {
        public const string kOverlayPrefab = "CounterShieldOverlay";

        public StatusOverlay shieldVisual;

        public override bool IsNegative() { return false; }

        public override void Apply(int turns, string iconName)
        {
            base.Apply(turns, "");
            if (!host)
                return;
            host.DamageTaking += Absorb;
            host.AttackReceiving += Counter;
            host.StatusEffectAdded += BlockEffect;
            host.StatusEffectRefreshed += BlockRefresh;
            host.ActionStarting += HideShield;
            host.ActionEnded += ShowShield;
            ObjectPool pool = ObjectPool.GetInstance();
            shieldVisual = pool ? pool.SpawnAs<StatusOverlay>(kOverlayPrefab, false) : null;
            if (!shieldVisual)
                return;
            shieldVisual.SetHost(host);
            EffectSupport.RunOnBattle(shieldVisual.Show());
        }

        // The overlay breaks and goes back to the pool on its own; the removal that follows leaves it be.
        void UseUp()
        {
            if (shieldVisual)
                EffectSupport.RunOnBattle(shieldVisual.Hide(false));
            shieldVisual = null;
            Remove();
        }

        void Absorb(DamageResult damage, bool blocked)
        {
            damage.amount = 0;
            damage.critical = false;
            UseUp();
        }

        void Counter(DamageResult damage, bool blocked, List<BattleCharacter> attackers, IAction action)
        {
            damage.amount = 0;
            damage.critical = false;
            if (blocked && action != null && action.CounterExempt == 0 && attackers != null)
            {
                float power = EffectSupport.Settings().counterPower;
                var striker = new List<BattleCharacter> {host};
                foreach (BattleCharacter attacker in new List<BattleCharacter>(attackers))
                {
                    if (!attacker)
                        continue;
                    DamageResult back = DamageCalculator.ComputeDamage(host, attacker, power);
                    if (attacker.combatFlags.invulnerable)
                    {
                        back.amount = 0;
                        back.critical = false;
                    }
                    attacker.ReceiveAttack(back, striker, action, false);
                }
                SpawnHitEffect();
            }
            UseUp();
        }

        void SpawnHitEffect()
        {
            GameObject prefab = host && host.effectPrefabs != null ? host.effectPrefabs.hitEffect : null;
            ObjectPool pool = ObjectPool.GetInstance();
            if (prefab && pool)
                pool.Spawn(prefab.name, false, host.GetCenter(), true);
        }

        void BlockEffect(StatusEffect effect)
        {
            if (!effect || !effect.IsNegative())
                return;
            effect.Remove();
            UseUp();
        }

        void BlockRefresh(StatusEffect effect, int previousTurns, int turns)
        {
            if (!effect || !effect.IsNegative())
                return;
            effect.SetTurns(previousTurns);
            UseUp();
        }

        void HideShield(IAction action)
        {
            if (shieldVisual)
                EffectSupport.RunOnBattle(shieldVisual.Fade());
        }

        void ShowShield(IAction action)
        {
            if (shieldVisual)
                EffectSupport.RunOnBattle(shieldVisual.Show());
        }

        protected override void OnRemoved()
        {
            host.DamageTaking -= Absorb;
            host.AttackReceiving -= Counter;
            host.StatusEffectAdded -= BlockEffect;
            host.StatusEffectRefreshed -= BlockRefresh;
            host.ActionStarting -= HideShield;
            host.ActionEnded -= ShowShield;
            if (shieldVisual)
                EffectSupport.RunOnBattle(shieldVisual.Hide(true));
            shieldVisual = null;
        }
    }
}
