using System.Collections.Generic;
using System.Linq;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using Persistence;

namespace NorvoTests
{
    // A member with a four-level table: level L runs from 100 (L - 1) to 100 L experience.
    [TestFixture]
    public class LevelTests : CharacterFixture
    {
        BattleCharacter hero;
        CharacterLevel level;
        LevelTable table;
        readonly List<Object> assets = new List<Object>();

        [SetUp]
        public void MakeMember()
        {
            table = Asset(ScriptableObject.CreateInstance<LevelTable>());
            table.levels = new List<LevelData>();
            for (int i = 1; i <= 4; i++)
                table.levels.Add(new LevelData { level = i, xpStart = 100 * (i - 1), xpEnd = 100 * i });
            table.useLevelRanges = true;
            table.hpGrowth = table.attackGrowth = CharacterStatGrowth.Medium;
            hero = MakeCharacter("Hero", false, 30);
            level = hero.gameObject.AddComponent<CharacterLevel>();
            level.table = table;
            level.Setup();
        }

        [TearDown]
        public void DropAssets()
        {
            foreach (Object asset in assets)
                if (asset)
                    Object.DestroyImmediate(asset);
            assets.Clear();
        }

        T Asset<T>(T asset) where T : Object
        {
            assets.Add(asset);
            return asset;
        }

        Ability NewAbility(string name)
        {
            Ability ability = Asset(ScriptableObject.CreateInstance<Ability>());
            ability.name = ability.title = name;
            return ability;
        }

        static LevelUpReward Bonus(int id)
        {
            return new LevelUpReward(id) { statKind = CharacterStatsType.Attack, amount = 1 };
        }

        [Test]
        public void OneLargeAwardGainsEveryLevelWithItsRollSaveAndEventThenOneProgressChange()
        {
            hero.gameObject.AddComponent<PlayerCharacter>().character = Character.Hero;
            var gained = new List<int>();
            int progressChanges = 0;
            level.LevelGained += (who, reached) => {
                Assert.AreSame(hero, who);
                Assert.AreEqual(0, progressChanges, "levels are told before the progress");
                gained.Add(reached);
            };
            level.ProgressChanged += () => ++progressChanges;
            int maxHP = hero.stats.values.maxHP;

            LogCapture.Start();
            level.AddXP(250);
            string log = LogCapture.Stop();

            CollectionAssert.AreEqual(new[] { 2, 3 }, gained);
            Assert.AreEqual(1, progressChanges);
            Assert.AreEqual(3, level.progress.level);
            Assert.AreEqual(250, level.progress.xp);
            Assert.AreEqual(0.5f, level.GetLevelProgress(), 1e-5f);
            Assert.AreEqual(2, log.Split('\n').Count(line => line.Contains("SaveUtility: saving")));
            // Medium growth adds 1 or 2 per level, five HP a point.
            int grown = hero.stats.values.maxHP - maxHP;
            Assert.That(grown, Is.InRange(10, 20));
            Assert.AreEqual(0, grown % 5);
            CharacterLevelData saved = SaveUtility.LoadCharacterRecord1(Character.Hero);
            Assert.IsNotNull(saved);
            Assert.AreEqual(3, saved.level);
        }

        [Test]
        public void AtTheLastLevelAnAwardChangesAndRaisesNothing()
        {
            level.AddXP(350);
            Assert.IsTrue(level.IsMaxLevel());
            int raised = 0;
            level.ProgressChanged += () => ++raised;
            level.LevelGained += (who, reached) => ++raised;
            level.AddXP(500);
            Assert.AreEqual(350, level.progress.xp);
            Assert.AreEqual(0, raised);
        }

        [Test]
        public void ARewardTakenEarlierGivesWayToTheNextEligibleOne()
        {
            LevelUpReward again = Bonus(7);
            table.levels[1].rewards.Add(again);
            table.levels[2].rewards.Add(new LevelUpReward(8) { excluded = true });
            table.levels[2].rewards.Add(new LevelUpReward(9) { automatic = true });
            table.levels[3].rewards.Add(Bonus(10));
            level.progress.taken.Add(7);

            level.AddXP(100);

            CollectionAssert.AreEqual(new[] { 10 }, level.progress.available);
        }

        [TestCase(0, false)]
        [TestCase(1, false)]
        [TestCase(2, true)]
        public void ATierThreeUpgradeNeedsTheAbilityAndTwoUpgrades(int upgradesHeld, bool offered)
        {
            Ability strike = NewAbility("Strike");
            hero.LearnAbility(strike);
            for (int i = 0; i < upgradesHeld; i++)
                hero.AddAbilityUpgrade(strike, new AbilityUpgrade { tier = i + 1 });
            table.levels[2].rewards.Add(new LevelUpReward(20) {
                type = LevelUpRewardType.AbilityUpgrade, ability = strike, upgrade = new AbilityUpgrade { tier = 3 } });
            Assert.AreEqual(offered, level.FindNextReward(2) != null);
        }

        [Test]
        public void AnUpgradeOfAnUnknownAbilityIsNotOffered()
        {
            table.levels[2].rewards.Add(new LevelUpReward(20) { type = LevelUpRewardType.AbilityUpgrade,
                                                                ability = NewAbility("Unknown"),
                                                                upgrade = new AbilityUpgrade { tier = 1 } });
            Assert.IsNull(level.FindNextReward(2));
        }

        [Test]
        public void SetLevelOneWithRebuildRestoresTheValuesInitSaw()
        {
            level.AddXP(300);
            Assert.AreNotEqual(30, hero.stats.values.maxHP);
            level.SetLevel(1, true);
            Assert.AreEqual(30, hero.stats.values.maxHP);
            Assert.AreEqual(new CharacterStatsData().attack, hero.stats.values.attack);
            Assert.AreEqual(1, level.progress.level);
            Assert.AreEqual(0, level.progress.xp);
        }

        [TestCase(0)]
        [TestCase(5)]
        public void SetLevelOutsideTheTableChangesNothing(int target)
        {
            level.SetLevel(target, true);
            Assert.AreEqual(1, level.progress.level);
        }

        [Test]
        public void LoadProgressTakesTheLevelFromTheSavedExperienceAndKeepsStatBoosts()
        {
            var saved = new CharacterLevelData { level = 1, xp = 230, taken = new List<int> { 30 } };
            saved.statBoostsTaken[2] = 2;
            table.levels[1].rewards.Add(new LevelUpReward(30) { type = LevelUpRewardType.StatBoost,
                                                                statKind = CharacterStatsType.Defense, amount = 3 });
            int raised = 0;
            level.ProgressChanged += () => ++raised;
            float defense = hero.stats.GetStat(CharacterStatsType.Defense);

            level.LoadProgress(saved);

            Assert.AreEqual(3, level.progress.level);
            Assert.AreSame(table.levels[2], level.currentLevel);
            Assert.AreEqual(defense + 3, hero.stats.GetStat(CharacterStatsType.Defense));
            Assert.AreEqual(1, raised);
            Assert.AreEqual(2, level.progress.statBoostsTaken[2], "a later save keeps the boosts taken");
        }

        [Test]
        public void TakingADefenseBoostCountsItAndAppliesIt()
        {
            var boost = new LevelUpReward(40) {
                type = LevelUpRewardType.StatBoost, statKind = CharacterStatsType.Defense, amount = 2 };
            level.progress.available.Add(40);
            float defense = hero.stats.GetStat(CharacterStatsType.Defense);
            level.TakeReward(boost);
            Assert.AreEqual(1, level.progress.statBoostsTaken[2]);
            Assert.AreEqual(2, level.progress.rewardCounter);
            CollectionAssert.IsEmpty(level.progress.available);
            CollectionAssert.AreEqual(new[] { 40 }, level.progress.taken);
            Assert.AreEqual(defense + 2, hero.stats.GetStat(CharacterStatsType.Defense));
        }

        [Test]
        public void StartUpDropsTheExperienceWithinTheLevelAndGrantsAutomaticRewards()
        {
            GameObject other = MakeCharacter("Sage").gameObject;
            CharacterLevel sage = other.AddComponent<CharacterLevel>();
            sage.table = table;
            table.levels[1].rewards.Add(new LevelUpReward(50) { automatic = true, type = LevelUpRewardType.BadgeSlot });
            CharacterBadges badges = other.AddComponent<CharacterBadges>();
            badges.ResetSlots();
            sage.progress.level = 2;
            sage.progress.xp = 150;
            sage.Setup();
            Assert.AreEqual(100, sage.progress.xp);
            Assert.AreEqual(2, badges.slotCount);
            CollectionAssert.AreEqual(new[] { -1, -1 }, badges.data.badgeIds);
        }

        // The start-up ran at the record's first level before the level handed the saved one over: the
        // automatic rewards of the levels the saved record reaches are the member's as well, once each.
        [TestCase(150, true)]
        [TestCase(50, false)]
        public void ALoadedRecordGetsTheAutomaticRewardsOfTheLevelsItReaches(int xp, bool reached)
        {
            Ability sweep = NewAbility("Flurry");
            table.levels[1].rewards.Add(new LevelUpReward(60) {
                automatic = true, type = LevelUpRewardType.LearnAbility, ability = sweep });
            LevelUpReward bonus = Bonus(61);
            bonus.automatic = true;
            table.levels[1].rewards.Add(bonus);
            float attack = hero.stats.GetStat(CharacterStatsType.Attack);

            level.LoadProgress(new CharacterLevelData { xp = xp });

            Assert.AreEqual(reached ? 2 : 1, level.progress.level);
            Assert.AreEqual(reached, hero.abilities.Contains(sweep));
            Assert.AreEqual(attack + (reached ? 1 : 0), hero.stats.GetStat(CharacterStatsType.Attack));
        }

        // A level that starts the party in the frame it wakes hands the saved record over before the
        // engine starts the component: the start-up runs first then, once, and the saved total stays.
        [Test]
        public void ARecordHandedOverBeforeTheStartKeepsItsExperienceThroughTheStart()
        {
            CharacterLevel sage = MakeCharacter("Sage").gameObject.AddComponent<CharacterLevel>();
            sage.table = table;
            sage.LoadProgress(new CharacterLevelData { level = 2, xp = 137 });
            Frames.Run(2);
            Assert.AreEqual(137, sage.progress.xp);
            Assert.AreEqual(2, sage.progress.level);
            Assert.AreSame(table.levels[1], sage.currentLevel);
        }
    }
}
