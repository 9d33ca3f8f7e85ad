using System.Collections.Generic;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using World;

namespace Battle
{
    // Every blow's damage, and the floating numbers and dropped pickups that show it. Class-wide state
    // only: a few switches that sequences turn off for a while. Main thread only.
    public static class DamageCalculator
    {
        public const string kDamageNumberPrefab = "DamageNumber";
        public const string kCriticalNumberPrefab = "CriticalNumber";
        public const string kHealNumberPrefab = "HealNumber";
        public const string kPickupPrefab = "BattleDrop";
        public const string kHealPrefix = "+";

        // The rule's numbers.
        const float kSpreadShare = 0.1f; // of the attack stat before multipliers, either way
        const float kCriticalFactor = 1.5f;
        const int kCriticalDieSides = 40; // a roll of 1d40 + ceil(critical value) reaching 40 is critical
        static readonly Vector3 kDamageNumberOffset = new Vector3(0f, -20f, 0f);
        static readonly Vector3 kHealNumberOffset = new Vector3(-5f, 0f, 0f);
        const float kDropMinSpeed = 35f, kDropMaxSpeed = 80f;
        const float kQuarterTurn = (float)(System.Math.PI / 2.0); // radians

        public static bool showDamageNumbers = true;
        public static bool showHealNumbers = true;
        public static bool criticalsEnabled = true;
        public static bool dropsToLeft;

        // Random draws, in order: the spread, then the critical die (none when the critical value is 0).
        public static DamageResult ComputeDamage(BattleCharacter attacker, BattleCharacter defender, float power)
        {
            return ComputeDamageInto(new DamageResult(0, false), attacker, defender, power);
        }

        // As ComputeDamage, written into a record the caller lends (both fields set); returns it.
        internal static DamageResult ComputeDamageInto(DamageResult into, BattleCharacter attacker, BattleCharacter defender,
                                                       float power)
        {
            if (!HasStats(attacker) || !HasStats(defender))
                return Set(into, 0, false);
            CharacterStats a = attacker.stats, d = defender.stats;
            float attack = a.GetEffectiveAttack();
            float spread = kSpreadShare * a.GetStat(CharacterStatsType.Attack);
            attack = attack + NorvoEngine.Random.Range(-spread, spread);
            attack = attack * power;
            attack = attack * a.GetAttackFactorVs(defender.color);
            float defense = d.GetEffectiveDefense() * d.GetDefenseFactorVs(attacker.color);
            float crit = a.GetEffectiveCrit() * a.GetCritFactorVs(defender.color);
            return Finish(into, attack, defense, crit, defender);
        }

        // The means of the attackers' values, one spread draw each in list order.
        public static DamageResult ComputeGroupDamage(List<BattleCharacter> attackers, BattleCharacter defender,
                                                      float power)
        {
            return ComputeGroupDamageInto(new DamageResult(0, false), attackers, defender, power);
        }

        // As ComputeGroupDamage, written into a record the caller lends; returns it.
        internal static DamageResult ComputeGroupDamageInto(DamageResult into, List<BattleCharacter> attackers,
                                                            BattleCharacter defender, float power)
        {
            if (attackers == null || attackers.Count == 0)
            {
                Debug.LogError("DamageCalculator: a joint attack needs at least one attacker");
                return Set(into, 0, false);
            }
            if (!HasStats(defender) || !attackers.TrueForAll(HasStats))
                return Set(into, 0, false);
            CharacterStats d = defender.stats;
            float attackSum = 0f, critSum = 0f, attackFactorSum = 0f, defenseFactorSum = 0f, critFactorSum = 0f;
            foreach (BattleCharacter attacker in attackers)
            {
                CharacterStats a = attacker.stats;
                float spread = kSpreadShare * a.GetStat(CharacterStatsType.Attack);
                attackSum += a.GetEffectiveAttack() + NorvoEngine.Random.Range(-spread, spread);
                critSum += a.GetEffectiveCrit();
                attackFactorSum += a.GetAttackFactorVs(defender.color);
                defenseFactorSum += d.GetDefenseFactorVs(attacker.color);
                critFactorSum += a.GetCritFactorVs(defender.color);
            }
            float n = attackers.Count;
            float attack = attackSum / n * power * (attackFactorSum / n);
            float defense = d.GetEffectiveDefense() * (defenseFactorSum / n);
            float crit = critSum / n * (critFactorSum / n);
            return Finish(into, attack, defense, crit, defender);
        }

        // A blow needs both sides' stats; without them it deals nothing.
        static bool HasStats(BattleCharacter character)
        {
            if (character && character.stats)
                return true;
            Debug.LogError("DamageCalculator: " + (character ? character.name + " has no stats" : "a fighter is missing"));
            return false;
        }

        static DamageResult Finish(DamageResult into, float attack, float defense, float crit, BattleCharacter defender)
        {
            bool critical = false;
            if (crit != 0f)
                critical = Roll.ThrowDice(1, kCriticalDieSides, Mathf.CeilToInt(crit)) >= kCriticalDieSides;
            // The flag stays as rolled when criticals are switched off.
            if (critical && criticalsEnabled)
                attack = attack * kCriticalFactor;
            int amount = Mathf.Max(1, Mathf.CeilToInt(attack) - Mathf.CeilToInt(defense));
            if (defender.combatFlags.invulnerable)
                amount = 0;
            return Set(into, amount, critical);
        }

        static DamageResult Set(DamageResult into, int amount, bool critical)
        {
            into.amount = amount;
            into.critical = critical;
            return into;
        }

        public static void ShowDamageNumber(BattleCharacter character, int amount, bool critical)
        {
            if (showDamageNumbers && character)
                ShowNumber(critical ? kCriticalNumberPrefab : kDamageNumberPrefab,
                           character.GetNumberAnchor() + kDamageNumberOffset, NumberTexts.Of(amount));
        }

        public static void ShowHealNumber(BattleCharacter character, int amount)
        {
            if (showHealNumbers && character)
                ShowNumber(kHealNumberPrefab, character.GetNumberAnchor() + kHealNumberOffset,
                           kHealPrefix + amount.ToString());
        }

        // Without a pool (outside a scene that shows numbers) nothing is drawn.
        static void ShowNumber(string prefab, Vector3 position, string text)
        {
            GameObject number = Spawn(prefab, position);
            sp2dTextMesh mesh = number ? number.GetComponent<sp2dTextMesh>() : null;
            if (mesh)
                mesh.SetText(text);
        }

        static GameObject Spawn(string prefab, Vector3 position)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            if (!pool)
                return null;
            GameObject spawned = pool.Spawn(prefab, false, position, true);
            if (!spawned)
                Debug.LogError("DamageCalculator: the object pool holds no " + prefab);
            return spawned;
        }

        // Successive pickups alternate between the upper-right and the upper-left quarter.
        public static void SpawnDrops(Item item, int count, BattleCharacter character)
        {
            if (!character)
            {
                Debug.LogError("DamageCalculator: drops need a character to fall from");
                return;
            }
            for (int i = 0; i < count; ++i)
            {
                GameObject spawned = Spawn(kPickupPrefab, Vector3.zero);
                BattleDrop pickup = spawned ? spawned.GetComponent<BattleDrop>() : null;
                if (!pickup)
                    continue;
                Vector3 start = new Vector3(character.GetCenter().x, character.transform.position.y, 0f);
                float angle = NorvoEngine.Random.Range(0f, kQuarterTurn);
                if (dropsToLeft)
                    angle = kQuarterTurn + (kQuarterTurn - angle);
                dropsToLeft = !dropsToLeft;
                float speed = NorvoEngine.Random.Range(kDropMinSpeed, kDropMaxSpeed);
                if (character.animation)
                    pickup.SetSortingOrder(character.animation.GetSortingOrder());
                pickup.SetItem(item);
                pickup.Drop(start, angle, speed);
            }
        }

        public static void SpawnDropsByKey(int itemKey, int count, BattleCharacter character)
        {
            ItemTable table = ItemTable.GetInstance();
            Item item = table ? table.GetItem(itemKey) : null;
            if (!item)
            {
                Debug.LogError("DamageCalculator: no item of key " + itemKey + " to drop");
                return;
            }
            SpawnDrops(item, count, character);
        }

        public static Vector3 AveragePosition(List<BattleCharacter> characters)
        {
            if (characters == null || characters.Count == 0)
                return Vector3.zero;
            Vector3 sum = Vector3.zero;
            foreach (BattleCharacter character in characters)
                sum += character.transform.position;
            return sum / characters.Count;
        }
    }
}
