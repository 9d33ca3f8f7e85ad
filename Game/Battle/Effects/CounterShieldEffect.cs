using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using World;

namespace Battle
{
    // Takes the first of: one attack (and strikes back when it was blocked), one damage tick, one new
    // harmful effect (removed) or one renewal of a harmful effect (undone); then it is used up. No icon.
    public class CounterShieldEffect : StatusEffect
    {
        public ShieldVisual shieldVisual;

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
            shieldVisual = pool ? pool.SpawnAs<ShieldVisual>(ShieldVisual.kPrefabName, false) : null;
            if (!shieldVisual)
                return;
            shieldVisual.Attach(host);
            Run(shieldVisual.Appear());
        }

        static void Run(IEnumerator routine)
        {
            BattleController runner = BattleController.Instance;
            if (runner)
                runner.StartCoroutine(routine);
        }

        void UseUp()
        {
            if (shieldVisual)
                Run(shieldVisual.Dismiss(false));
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
                Run(shieldVisual.Disappear());
        }

        void ShowShield(IAction action)
        {
            if (shieldVisual)
                Run(shieldVisual.Appear());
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
                Run(shieldVisual.Dismiss(true));
            shieldVisual = null;
        }
    }
}
