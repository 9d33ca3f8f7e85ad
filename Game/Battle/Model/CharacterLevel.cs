using System;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using Persistence;
using Persistence.Social;
using World;

namespace Battle
{
    // A party member's level: its progress record, the growth rolled into its stats for every level
    // gained, the rewards offered on level-up and the taken rewards applied to the character. Start
    // runs after CharacterStats woke (Init), so the stat reset has its factor tables. Main thread only.
    public class CharacterLevel : MonoBehaviour
    {
        // Rewards of this ability are re-applied last on load: its upgrades build on the stat rewards.
        public const string kDeferredAbilityName = "Overdrive";
        public const string kLevelUpAchievement = "norvo.level_up";
        const int kGainHPFactor = 5;
        const int kRebuildHPFactor = 4;

        public BattleCharacter character;
        public LevelTable table;
        public CharacterLevelData progress = new CharacterLevelData();
        public LevelData currentLevel;
        public event Action ProgressChanged;
        public event Action<BattleCharacter, int> LevelGained;
        public bool usesSavedStats;
        public float xpMultiplier = 1.0f;
        // Set by the start-up, which runs once: a record handed over before the engine started the
        // component runs it first, so the start that follows cannot drop the record's experience.
        bool setUp;
        // The level up to which the automatic rewards are applied: the start-up's, then a loaded record's.
        int automaticThrough;

        void Start()
        {
            if (!setUp)
                Setup();
        }

        public void Setup()
        {
            setUp = true;
            if (!character)
                character = GetComponent<BattleCharacter>();
            currentLevel = table ? table.GetLevel(progress.level) : null;
            if (currentLevel != null)
                progress.xp = currentLevel.xpStart;
            CharacterStats stats = Stats();
            if (!usesSavedStats && stats)
                stats.ResetForBattle();
            if (!table)
                return;
            automaticThrough = progress.level;
            var automatic = new List<LevelUpReward>();
            for (int i = 0; i < progress.level && i < table.levels.Count; i++)
            {
                CollectAutomatic(table.levels[i], automatic);
                if (!usesSavedStats && i >= 1)
                    RollGrowth(kGainHPFactor);
            }
            foreach (LevelUpReward reward in automatic)
                ApplyReward(reward, true);
        }

        static void CollectAutomatic(LevelData entry, List<LevelUpReward> into)
        {
            if (entry != null && entry.rewards != null)
                foreach (LevelUpReward reward in entry.rewards)
                    if (reward != null && reward.automatic)
                        into.Add(reward);
        }

        // The start-up runs before the level hands over the saved record, so it only saw the record's
        // first level: the automatic rewards of the levels the saved record reaches beyond it are applied
        // here (the character's own, not granting: the inventory keeps its own save).
        void ApplyAutomaticThrough(int level)
        {
            var automatic = new List<LevelUpReward>();
            for (int i = automaticThrough; i < level && i < table.levels.Count; i++)
                CollectAutomatic(table.levels[i], automatic);
            if (level > automaticThrough)
                automaticThrough = level;
            foreach (LevelUpReward reward in automatic)
                ApplyReward(reward, false);
        }

        CharacterStats Stats() { return character ? character.stats : GetComponent<CharacterStats>(); }

        int LevelCount() { return table ? table.levels.Count : 0; }

        void RollGrowth(int hpFactor)
        {
            CharacterStats stats = Stats();
            if (!stats || !table)
                return;
            stats.AddToStatValue(CharacterStatsType.MaxHP, hpFactor * table.RollGrowth(table.hpGrowth));
            stats.AddToStatValue(CharacterStatsType.Attack, table.RollGrowth(table.attackGrowth));
            stats.AddToStatValue(CharacterStatsType.Defense, table.RollGrowth(table.defenseGrowth));
            stats.AddToStatValue(CharacterStatsType.Critical, table.RollGrowth(table.critGrowth));
        }

        public void AddXP(int amount)
        {
            if (!table || progress.level == LevelCount())
                return;
            progress.xp += amount;
            while (currentLevel != null && progress.xp >= currentLevel.xpEnd && progress.level < LevelCount())
                GainLevel();
            RaiseProgressChanged();
        }

        // The total experience as a tween property (the victory counts it up): a raise goes through AddXP,
        // so every level passed on the way is gained as it is reached.
        public int XP
        {
            get { return progress.xp; }
            set
            {
                if (value != progress.xp)
                    AddXP(value - progress.xp);
            }
        }

        void GainLevel()
        {
            progress.level++;
            currentLevel = table.GetLevel(progress.level);
            RollGrowth(kGainHPFactor);
            OfferRewards(currentLevel);
            PlayerCharacter member = GetComponent<PlayerCharacter>();
            if (member)
            {
                SaveUtility.SaveLevelProgress(member, true);
                if (usesSavedStats && member.GetCharacter() != Character.None)
                    SocialSystem.UnlockAchievement(kLevelUpAchievement);
            }
            Action<BattleCharacter, int> handlers = LevelGained;
            if (handlers != null)
                handlers(character, progress.level);
        }

        void OfferRewards(LevelData entry)
        {
            if (entry == null || entry.rewards == null)
                return;
            foreach (LevelUpReward reward in entry.rewards)
            {
                if (reward == null || reward.automatic || reward.excluded || progress.available.Contains(reward.id))
                    continue;
                bool takenBefore = progress.taken.Contains(reward.id);
                if (!takenBefore)
                    progress.available.Add(reward.id);
                if (takenBefore || reward.type == LevelUpRewardType.AbilityUpgrade && !UpgradeIsOpen(reward))
                {
                    LevelUpReward substitute = FindNextReward(progress.level + 1);
                    if (substitute != null)
                        progress.available.Add(substitute.id);
                }
            }
        }

        // An upgrade of tier t needs the ability and t - 1 upgrades of it.
        public bool UpgradeIsOpen(LevelUpReward reward)
        {
            if (!character || !reward.ability || !character.FindAbility(reward.ability.title))
                return false;
            int tier = reward.upgrade != null ? reward.upgrade.tier : 0;
            return tier - 1 <= character.GetPartLevel(reward.ability.title);
        }

        public LevelUpReward FindNextReward(int level)
        {
            for (; level <= LevelCount(); level++)
            {
                LevelData entry = table.GetLevel(level);
                if (entry == null || entry.rewards == null)
                    continue;
                foreach (LevelUpReward reward in entry.rewards)
                    if (reward != null && !reward.automatic && !reward.excluded &&
                        !progress.available.Contains(reward.id) && !progress.taken.Contains(reward.id) &&
                        (reward.type != LevelUpRewardType.AbilityUpgrade || UpgradeIsOpen(reward)))
                        return reward;
            }
            return null;
        }

        public void SetLevel(int level, bool rebuildStats)
        {
            if (!table || level == progress.level || level < 1 || level > LevelCount())
                return;
            progress.level = level;
            currentLevel = table.GetLevel(level);
            if (currentLevel != null)
                progress.xp = currentLevel.xpStart;
            CharacterStats stats = Stats();
            if (usesSavedStats || !rebuildStats || !stats)
                return;
            stats.ResetCurrentValues();
            for (int i = 2; i <= level; i++)
                RollGrowth(kRebuildHPFactor);
            stats.ResetForBattle();
        }

        public void LoadProgress(CharacterLevelData data)
        {
            if (data == null)
            {
                Debug.LogError("CharacterLevel: no progress to load for " + name);
                return;
            }
            if (!setUp)
                Setup();
            progress.level = data.level;
            progress.xp = data.xp;
            progress.rewardCounter = data.rewardCounter;
            progress.taken = data.taken ?? new List<int>();
            progress.available = data.available ?? new List<int>();
            // Copied, not shared: the next save would otherwise zero the boosts taken.
            if (data.statBoostsTaken != null)
                for (int i = 0; i < CharacterLevelData.kStatKinds && i < data.statBoostsTaken.Length; i++)
                    progress.statBoostsTaken[i] = data.statBoostsTaken[i];
            if (table)
            {
                progress.level = table.LevelForXP(progress.xp);
                currentLevel = table.GetLevel(progress.level);
                ApplyAutomaticThrough(progress.level);
                var deferred = new List<LevelUpReward>();
                foreach (int id in progress.taken)
                {
                    LevelUpReward reward = table.FindRewardById(id);
                    if (reward == null || reward.type != LevelUpRewardType.LearnAbility &&
                                              reward.type != LevelUpRewardType.AbilityUpgrade &&
                                              reward.type != LevelUpRewardType.StatBoost)
                        continue;
                    if (reward.ability && reward.ability.title == kDeferredAbilityName)
                        deferred.Add(reward);
                    else
                        ApplyReward(reward, false);
                }
                foreach (LevelUpReward reward in deferred)
                    ApplyReward(reward, false);
            }
            RaiseProgressChanged();
        }

        public void TakeReward(LevelUpReward reward)
        {
            if (reward == null)
                return;
            progress.rewardCounter++;
            progress.taken.Add(reward.id);
            progress.available.Remove(reward.id);
            int kind = (int)reward.statKind;
            if (reward.type == LevelUpRewardType.StatBoost && kind >= 0 && kind < CharacterLevelData.kStatKinds)
                progress.statBoostsTaken[kind]++;
            ApplyReward(reward, true);
        }

        public void GrantReward(LevelUpReward reward)
        {
            if (reward == null || progress.taken.Contains(reward.id))
                return;
            progress.taken.Add(reward.id);
            ApplyReward(reward, true);
        }

        public void ApplyReward(LevelUpReward reward, bool grant)
        {
            if (reward == null)
                return;
            CharacterStats stats = Stats();
            switch (reward.type)
            {
            case LevelUpRewardType.StatBonus:
            case LevelUpRewardType.StatBoost:
                if (stats)
                    stats.AddBonus(reward.statKind, reward.amount);
                break;
            case LevelUpRewardType.LearnAbility:
                if (character)
                    character.LearnAbility(reward.ability);
                break;
            case LevelUpRewardType.AbilityUpgrade:
                if (character)
                    character.AddAbilityUpgrade(reward.ability, reward.upgrade);
                break;
            case LevelUpRewardType.BadgeSlot:
                CharacterBadges badges = GetComponent<CharacterBadges>();
                if (badges)
                    badges.AddSlot();
                break;
            case LevelUpRewardType.Item:
                if (grant && reward.item)
                    Inventory().AddItems(reward.item, reward.count, true);
                break;
            case LevelUpRewardType.CounterIncrease:
                if (grant)
                    Inventory().AddCurrency(reward.secondAmount, true);
                break;
            case LevelUpRewardType.CounterCapIncrease:
                if (grant)
                    Inventory().AddCurrencyCap(reward.secondAmount, true);
                break;
            }
        }

        static InventoryState Inventory() { return InventoryState.GetActive(); }

        // A level reached whose reward has not been taken yet.
        public bool HasPendingReward()
        {
            return currentLevel != null && progress.rewardCounter < currentLevel.level;
        }

        // The reward a pending level offers first: the oldest offered one, else the next eligible one.
        public LevelUpReward NextPendingReward()
        {
            if (table)
                foreach (int id in progress.available)
                {
                    LevelUpReward offered = table.FindRewardById(id);
                    if (offered != null)
                        return offered;
                }
            return table ? FindNextReward(progress.rewardCounter + 1) : null;
        }

        public bool KnowsAllLevelAbilities()
        {
            if (!table || !character)
                return false;
            foreach (LevelUpReward reward in table.CollectRewards(LevelUpRewardType.LearnAbility, false))
                if (reward.ability && !character.abilities.Contains(reward.ability))
                    return false;
            return true;
        }

        // 0 at the start of the current level, 1 where the next begins.
        public float GetLevelProgress()
        {
            if (currentLevel == null || currentLevel.xpEnd == currentLevel.xpStart)
                return 0f;
            return (float)(progress.xp - currentLevel.xpStart) / (currentLevel.xpEnd - currentLevel.xpStart);
        }

        public int GetDisplayLevel()
        {
            int shown = currentLevel != null ? currentLevel.level : progress.level;
            return shown + (table ? table.levelOffset : 0);
        }

        public bool IsMaxLevel()
        {
            return table && currentLevel != null && currentLevel.level == table.levels.Count;
        }

        public void SetXPMultiplier(float value)
        {
            if (value != xpMultiplier)
                xpMultiplier = value;
        }

        // Tells the listeners after the level or the experience changed.
        public void RaiseProgressChanged()
        {
            Action handlers = ProgressChanged;
            if (handlers != null)
                handlers();
        }

        public override string ToString() { return string.Format("Level {0} ({1} XP)", progress.level, progress.xp); }
    }
}
