using System;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // Learned abilities, looked up by name, and the upgrades unlocked for them.
    public partial class BattleCharacter
    {
        public Ability FindAbility(string abilityName)
        {
            foreach (Ability ability in abilities)
                if (ability && string.Equals(ability.title, abilityName, StringComparison.Ordinal))
                    return ability;
            return null;
        }

        public void LearnAbility(Ability ability)
        {
            if (!ability || FindAbility(ability.title))
                return;
            abilities.Add(ability);
            Action<Ability> handlers = AbilityLearned;
            if (handlers != null)
                handlers(ability);
        }

        public void AddAbilityUpgrade(Ability ability, AbilityUpgrade upgrade)
        {
            if (!ability || upgrade == null)
                return;
            List<AbilityUpgrade> unlocked;
            if (!abilityUpgrades.TryGetValue(ability, out unlocked))
                abilityUpgrades[ability] = unlocked = new List<AbilityUpgrade>();
            if (!unlocked.Contains(upgrade))
                unlocked.Add(upgrade);
        }

        public int GetAbilityLevel(Ability ability)
        {
            List<AbilityUpgrade> unlocked;
            return ability && abilityUpgrades.TryGetValue(ability, out unlocked) ? unlocked.Count : 0;
        }

        // The stored level of one of the character's parts: its parts are its abilities, keyed by name, and
        // a part's level is the number of upgrades unlocked for it; 0 for a part it has no upgrade of.
        public int GetPartLevel(string partKey)
        {
            foreach (KeyValuePair<Ability, List<AbilityUpgrade>> entry in abilityUpgrades)
                if (entry.Key && string.Equals(entry.Key.title, partKey, StringComparison.Ordinal))
                    return entry.Value.Count;
            return 0;
        }

        public AbilityUpgrade FindAbilityUpgrade(Ability ability, int tier)
        {
            List<AbilityUpgrade> unlocked;
            if (!ability || !abilityUpgrades.TryGetValue(ability, out unlocked))
                return null;
            return unlocked.Find(upgrade => upgrade.tier == tier);
        }

        // The ability's own cost already holds the class-wide modifier; it is added once more here, so a
        // modifier of m moves the result by 2 m.
        public int GetAbilityCost(Ability ability)
        {
            if (!ability)
                return 0;
            int cost = ability.PartyPointCost + Ability.costModifier;
            if (GetAbilityLevel(ability) > 0)
                foreach (AbilityUpgrade upgrade in ReachedUpgrades(ability))
                    cost += upgrade.costDelta;
            return Mathf.Max(0, cost);
        }

        public float GetAbilityFloatBonus(Ability ability)
        {
            float bonus = 0f;
            if (GetAbilityLevel(ability) > 0)
                foreach (AbilityUpgrade upgrade in ReachedUpgrades(ability))
                    bonus += upgrade.floatBonus;
            return bonus;
        }

        public int GetAbilityIntBonus(Ability ability)
        {
            int bonus = 0;
            if (GetAbilityLevel(ability) > 0)
                foreach (AbilityUpgrade upgrade in ReachedUpgrades(ability))
                    bonus += upgrade.intBonus;
            return bonus;
        }

        // The forms that take any action answer 0 (or null) unless it is an ability.
        public int GetAbilityLevel(IAction action) { return GetAbilityLevel(action as Ability); }
        public AbilityUpgrade FindAbilityUpgrade(IAction action, int tier) { return FindAbilityUpgrade(action as Ability, tier); }
        public int GetAbilityCost(IAction action) { return GetAbilityCost(action as Ability); }
        public float GetAbilityFloatBonus(IAction action) { return GetAbilityFloatBonus(action as Ability); }
        public int GetAbilityIntBonus(IAction action) { return GetAbilityIntBonus(action as Ability); }

        // The upgrades of the ability's own list up to the unlocked level.
        IEnumerable<AbilityUpgrade> ReachedUpgrades(Ability ability)
        {
            int level = GetAbilityLevel(ability);
            foreach (AbilityUpgrade upgrade in ability.upgrades)
                if (upgrade != null && upgrade.tier <= level)
                    yield return upgrade;
        }
    }
}
