using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Battle
{
    // Temporary attack and defense changes of one battle character, counted down at each round change
    // (the controller's BattleBegun), with one pooled arrow per modified stat above the character: up
    // while the multiplier is at least 1, down below. Changes of one stat stack and are undone one by one;
    // the component removes itself at the round change that ends the last. The battle's end undoes every
    // change still in effect, so that none outlives its battle; destroying it otherwise returns the arrows
    // but leaves the changes in effect.
    //
    //     StatModifier modifier = character.gameObject.AddComponent<StatModifier>();
    //     modifier.SetController(controller);
    //     modifier.AddModifier((int)CharacterStatsType.Attack, 0.5f, 2);
    public class StatModifier : MonoBehaviour
    {
        public const string kArrowPrefab = "StatArrow";
        public const string kAttackUpSprite = "ArrowAttackUp";
        public const string kAttackDownSprite = "ArrowAttackDown";
        public const string kDefenseUpSprite = "ArrowDefenseUp";
        public const string kDefenseDownSprite = "ArrowDefenseDown";
        public const int kAttack = 1;
        public const int kDefense = 2;
        const float kArrowGap = 6f; // units above the top of the collider bounds
        const int kArrowSortingOrder = -1;

        public BattleCharacter character;
        public readonly Dictionary<int, List<StatModifierInfo>> modifiers = new Dictionary<int, List<StatModifierInfo>>();
        public readonly Dictionary<int, sp2dBaseSprite> icons = new Dictionary<int, sp2dBaseSprite>();
        public BattleController controller;

        void Awake() { character = GetComponent<BattleCharacter>(); }

        public void SetController(BattleController battle)
        {
            if (controller)
            {
                controller.BattleBegun -= OnRoundAdvanced;
                controller.BattleEnded -= OnBattleEnded;
            }
            controller = battle;
            if (controller)
            {
                controller.BattleBegun += OnRoundAdvanced;
                controller.BattleEnded += OnBattleEnded;
            }
        }

        void OnBattleEnded(BattleResult result)
        {
            foreach (List<StatModifierInfo> list in modifiers.Values)
                for (int i = list.Count - 1; i >= 0; --i)
                    Apply(list[i], true);
            modifiers.Clear();
            Destroy(this);
        }

        public void AddModifier(int statType, float amount, int rounds)
        {
            var info = new StatModifierInfo(statType, amount, rounds);
            List<StatModifierInfo> list;
            if (!modifiers.TryGetValue(statType, out list))
                modifiers[statType] = list = new List<StatModifierInfo>();
            list.Add(info);
            Apply(info, false);
            RefreshIcons();
        }

        public void Apply(StatModifierInfo info, bool remove)
        {
            CharacterStats stats = character ? character.stats : null;
            if (!stats)
            {
                Debug.LogError("StatModifier: " + name + " has no battle character with stats");
                return;
            }
            float before = 0f, after = 0f;
            float change = remove ? -info.amount : info.amount;
            if (info.statType == kAttack)
            {
                before = stats.GetAttackMultiplier();
                stats.SetAttackMultiplier(before + change);
                after = stats.GetAttackMultiplier();
            }
            else if (info.statType == kDefense)
            {
                before = stats.GetDefenseMultiplier();
                stats.SetDefenseMultiplier(before + change);
                after = stats.GetDefenseMultiplier();
            }
            if (!remove)
                info.amount = after - before;
        }

        // From the last stat and the last change back, so removals leave the walk intact.
        public void OnRoundAdvanced()
        {
            var keys = new List<int>(modifiers.Keys);
            for (int k = keys.Count - 1; k >= 0; --k)
            {
                List<StatModifierInfo> list = modifiers[keys[k]];
                for (int i = list.Count - 1; i >= 0; --i)
                {
                    if (--list[i].turnsLeft > 0)
                        continue;
                    Apply(list[i], true);
                    list.RemoveAt(i);
                }
                if (list.Count > 0)
                    continue;
                ReturnIcon(keys[k]);
                modifiers.Remove(keys[k]);
            }
            if (modifiers.Count == 0)
                Destroy(this);
        }

        public void RefreshIcons()
        {
            foreach (int statType in modifiers.Keys)
            {
                if (!icons.ContainsKey(statType))
                {
                    sp2dBaseSprite icon = SpawnArrow();
                    if (!icon)
                        continue;
                    icons[statType] = icon;
                }
                UpdateIcon(statType);
            }
        }

        public void UpdateIcon(int statType)
        {
            sp2dBaseSprite icon;
            CharacterStats stats = character ? character.stats : null;
            if (!icons.TryGetValue(statType, out icon) || !icon || !stats)
                return;
            if (statType == kAttack)
                icon.SetSpriteByName(stats.GetAttackMultiplier() >= 1f ? kAttackUpSprite : kAttackDownSprite);
            else if (statType == kDefense)
                icon.SetSpriteByName(stats.GetDefenseMultiplier() >= 1f ? kDefenseUpSprite : kDefenseDownSprite);
        }

        sp2dBaseSprite SpawnArrow()
        {
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject spawned = pool ? pool.Spawn(kArrowPrefab, false, Vector3.zero, false) : null;
            sp2dBaseSprite icon = spawned ? spawned.GetComponent<sp2dBaseSprite>() : null;
            if (!icon)
            {
                Debug.LogError("StatModifier: no arrow sprite from the pool (" + kArrowPrefab + ")");
                if (spawned)
                    ObjectPool.DespawnStatic(spawned, false);
                return null;
            }
            Vector3 place = Vector3.zero;
            if (character)
                place = character.GetCenter() + new Vector3(0f, character.GetBounds().size.y * 0.5f + kArrowGap, 0f);
            icon.transform.position = place;
            icon.transform.SetParent(character ? character.transform : transform, true);
            icon.SetSortingOrder(kArrowSortingOrder);
            icon.gameObject.SetActive(true);
            return icon;
        }

        void ReturnIcon(int statType)
        {
            sp2dBaseSprite icon;
            if (icons.TryGetValue(statType, out icon) && icon)
            {
                icon.SetSortingOrder(0);
                ObjectPool.DespawnStatic(icon.gameObject, false);
            }
            icons.Remove(statType);
        }

        void OnDestroy()
        {
            foreach (int statType in new List<int>(icons.Keys))
                ReturnIcon(statType);
            modifiers.Clear();
            SetController(null);
        }
    }
}
