using Flow;
using NorvoEngine;
using World;

namespace Battle
{
    // The wither: a cast whose target's attack falls for a few rounds (a StatModifier change, with its arrow
    // over the target) and which takes HP from the target at every round after it (a DamageOverTime). A
    // second wither on the same target stacks its attack change on the first and adds a second loss. The
    // target is marked with a pooled TargetBadge, which goes back to the pool once its clip has played.
    public class WitherCastAction : DefenseBreakCastAction
    {
        public const string kBadgePrefab = "TargetBadge";

        // Rounds are the controller's round changes (BattleBegun); the attack change is of the multiplier.
        public float attackChange = -0.5f;
        public int attackRounds = 2;
        public int harmPerRound = 3;
        public int harmRounds = 3;

        public WitherCastAction() { castFrame = 20; }

        protected override void ApplyCast(BattleCharacter target)
        {
            if (!controller)
            {
                Debug.LogError("WitherCastAction " + name + ": needs a battle to count its rounds");
                return;
            }
            StatModifier modifier = target.GetComponent<StatModifier>();
            if (!modifier)
                modifier = target.gameObject.AddComponent<StatModifier>();
            modifier.SetController(controller);
            modifier.AddModifier(StatModifier.kAttack, attackChange, attackRounds);
            var harm = target.gameObject.AddComponent<DamageOverTime>();
            harm.damagePerTurn = harmPerRound;
            harm.Setup(controller, harmRounds);
            MarkTarget(target);
        }

        static void MarkTarget(BattleCharacter target)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject spawned = pool ? pool.Spawn(kBadgePrefab, false, target.GetCenter(), true) : null;
            TargetBadge badge = spawned ? spawned.GetComponent<TargetBadge>() : null;
            if (!badge)
            {
                Debug.LogError("WitherCastAction: no target badge from the pool (" + kBadgePrefab + ")");
                if (spawned)
                    ObjectPool.DespawnStatic(spawned, false);
                return;
            }
            badge.SetTarget(target);
        }
    }
}
