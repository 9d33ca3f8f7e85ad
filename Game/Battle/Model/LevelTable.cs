using System;
using System.Collections.Generic;
using NorvoEngine;
using Persistence;

namespace Battle
{
    // How a party member progresses: its levels (entry i is level i + 1) with their experience ranges
    // and rewards, the experience curve, further reward pools and the growth kind of each stat. Made
    // once as an asset and only read afterwards.
    public class LevelTable : ScriptableObject
    {
        // The growth die of each kind: (count, sides, bonus).
        static readonly Dictionary<CharacterStatGrowth, Roll> growthDice = new Dictionary<CharacterStatGrowth, Roll> {
            { CharacterStatGrowth.None, new Roll(0, 6, 0) },   // always 0
            { CharacterStatGrowth.Low, new Roll(1, 2, -1) },   // 0 or 1
            { CharacterStatGrowth.Medium, new Roll(1, 2, 0) }, // 1 or 2
            { CharacterStatGrowth.High, new Roll(2, 2, 0) },   // 2, 3 or 4
        };

        public List<LevelData> levels = new List<LevelData> { new LevelData() };
        public List<LevelUpReward> extraRewards1 = new List<LevelUpReward>();
        public List<LevelUpReward> extraRewards2 = new List<LevelUpReward>();
        public List<LevelUpReward> extraRewards3 = new List<LevelUpReward>();
        public List<LevelUpReward> extraRewards4 = new List<LevelUpReward>();
        public List<LevelUpReward> extraRewards = new List<LevelUpReward>();
        public List<string> extraRewardKeys = new List<string>(); // parallel to extraRewards
        public int levelOffset; // added to a level's number where it is shown
        public bool useLevelRanges; // levels by the xpStart/xpEnd ranges instead of the curve
        // The curve: level L begins at baseXP x L^xpExponent / xpScale experience.
        public int baseXP = 10;
        public float xpExponent = 1.5f;
        public float xpScale = 1.0f;
        public CharacterStatGrowth hpGrowth;
        public CharacterStatGrowth attackGrowth;
        public CharacterStatGrowth defenseGrowth;
        public CharacterStatGrowth critGrowth;

        public LevelData GetLevel(int level)
        {
            return level >= 1 && level <= levels.Count ? levels[level - 1] : null;
        }

        // Always within 1 and the number of levels; a table without levels answers 1.
        public int LevelForXP(int xp)
        {
            int count = levels.Count;
            if (count == 0)
                return 1;
            int t = Math.Max(xp, baseXP);
            LevelData last = levels[count - 1];
            if (last != null && t >= last.xpStart)
                return count;
            if (useLevelRanges)
                return LevelInRanges(t);
            if (baseXP <= 0 || xpExponent == 0 || float.IsNaN(xpScale) || float.IsNaN(xpExponent))
            {
                Debug.LogError("LevelTable " + name + ": no experience curve with baseXP " + baseXP + " and exponent " +
                               xpExponent);
                return 1;
            }
            float ratio = t * xpScale / baseXP;
            float level = (float)Math.Pow(ratio, 1.0f / xpExponent);
            if (float.IsNaN(level) || level < 1)
                return 1;
            return level >= count ? count : (int)Math.Floor(level);
        }

        // A total in a gap of the table's ranges is the highest level begun below it.
        int LevelInRanges(int t)
        {
            LevelData found = levels.Find(new LevelRangeMatch { value = t }.Accepts);
            if (found != null)
                return found.level;
            int begun = 1;
            foreach (LevelData data in levels)
                if (data != null && data.xpStart <= t)
                    begun = data.level;
            return begun;
        }

        public int RollGrowth(CharacterStatGrowth kind)
        {
            Roll die;
            if (growthDice.TryGetValue(kind, out die))
                return die.Throw();
            Debug.LogError("LevelTable: no growth die for kind " + (int)kind + "; the stat grows by 0");
            return 0;
        }

        // The stat-boost pool of a stat kind (0-3), walked in order as boosts of that kind are taken; null
        // for any other kind.
        public List<LevelUpReward> CategoryRewards(int statKind)
        {
            switch (statKind)
            {
            case 0: return extraRewards1;
            case 1: return extraRewards2;
            case 2: return extraRewards3;
            case 3: return extraRewards4;
            default: return null;
            }
        }

        // Each level's own rewards first, then the four searched pools, then the last pool.
        public LevelUpReward FindRewardById(int id)
        {
            var match = new RewardIdMatch { id = id };
            foreach (LevelData data in levels)
                if (data != null && data.rewards != null)
                    foreach (LevelUpReward reward in data.rewards)
                        if (match.Accepts(reward))
                            return reward;
            foreach (List<LevelUpReward> pool in new[] { extraRewards1, extraRewards2, extraRewards3, extraRewards4 })
            {
                LevelUpReward found = pool != null ? pool.Find(match.Accepts) : null;
                if (found != null)
                    return found;
            }
            if (extraRewards != null)
                foreach (LevelUpReward reward in extraRewards)
                    if (match.Accepts(reward))
                        return reward;
            return null;
        }

        // Every ability-learning reward of the levels, then for stat boosts the four extra pools whole,
        // then on request the fifth pool's rewards of that type.
        public List<LevelUpReward> CollectRewards(LevelUpRewardType type, bool includeExtra)
        {
            var collected = new List<LevelUpReward>();
            foreach (LevelData data in levels)
                if (data != null && data.rewards != null)
                    foreach (LevelUpReward reward in data.rewards)
                        if (reward != null && reward.type == LevelUpRewardType.LearnAbility)
                            collected.Add(reward);
            if (type == LevelUpRewardType.StatBoost)
                foreach (List<LevelUpReward> pool in new[] { extraRewards1, extraRewards2, extraRewards3, extraRewards4 })
                    if (pool != null)
                        collected.AddRange(pool);
            if (includeExtra && extraRewards != null)
                foreach (LevelUpReward reward in extraRewards)
                    if (reward != null && reward.type == type)
                        collected.Add(reward);
            return collected;
        }
    }
}
