using System;
using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    [TestFixture]
    public class LevelTableTests
    {
        LevelTable table;

        [SetUp]
        public void MakeTable()
        {
            table = ScriptableObject.CreateInstance<LevelTable>();
            NorvoEngine.Random.seed = 1234;
        }

        [TearDown]
        public void DestroyTable() { Object.DestroyImmediate(table); }

        // Levels 1..count, each beginning where the curve puts it, with no rewards.
        void Levels(params int[] starts)
        {
            table.levels.Clear();
            for (int i = 0; i < starts.Length; ++i)
                table.levels.Add(new LevelData { level = i + 1, xpStart = starts[i],
                                                 xpEnd = i + 1 < starts.Length ? starts[i + 1] : int.MaxValue });
        }

        [TestCase(0, 1)]
        [TestCase(9, 1)]
        [TestCase(28, 1)]
        [TestCase(29, 2)]
        [TestCase(51, 2)]
        [TestCase(52, 3)]
        [TestCase(79, 3)]
        [TestCase(80, 4)]
        [TestCase(111, 4)]
        [TestCase(112, 5)]
        public void TheDefaultCurveGivesTheLevelOfATotal(int xp, int level)
        {
            Levels(0, 29, 52, 80, 112, 100000);
            Assert.AreEqual(level, table.LevelForXP(xp));
        }

        [TestCase(false)]
        [TestCase(true)]
        public void AtTheLastStartTheMaximumInBothModes(bool ranges)
        {
            Levels(0, 20, 40);
            table.useLevelRanges = ranges;
            Assert.AreEqual(3, table.LevelForXP(40));
            Assert.AreEqual(3, table.LevelForXP(5000));
        }

        [TestCase(0, 1)]
        [TestCase(19, 1)]
        [TestCase(20, 2)]
        [TestCase(39, 2)]
        public void RangesGiveTheLevelWhoseRangeHoldsTheTotal(int xp, int level)
        {
            Levels(0, 20, 40);
            table.useLevelRanges = true;
            Assert.AreEqual(level, table.LevelForXP(xp));
        }

        [Test]
        public void ATableWithoutLevelsAnswersLevelOneAndNoRewards()
        {
            table.levels.Clear();
            Assert.AreEqual(1, table.LevelForXP(500));
            Assert.IsNull(table.GetLevel(1));
            Assert.IsNull(table.FindRewardById(0));
            Assert.AreEqual(0, table.CollectRewards(LevelUpRewardType.LearnAbility, true).Count);
        }

        [Test]
        public void GetLevelAnswersNullOutsideTheTable()
        {
            Levels(0, 29);
            Assert.IsNull(table.GetLevel(0));
            Assert.AreEqual(2, table.GetLevel(2).level);
            Assert.IsNull(table.GetLevel(3));
        }

        [TestCase(CharacterStatGrowth.None, 0, 0)]
        [TestCase(CharacterStatGrowth.Low, 0, 1)]
        [TestCase(CharacterStatGrowth.Medium, 1, 2)]
        [TestCase(CharacterStatGrowth.High, 2, 4)]
        public void GrowthStaysWithinItsDieAndReachesBothEnds(CharacterStatGrowth kind, int least, int most)
        {
            var seen = new HashSet<int>();
            for (int i = 0; i < 400; ++i)
            {
                int growth = table.RollGrowth(kind);
                Assert.That(growth, Is.InRange(least, most));
                seen.Add(growth);
            }
            Assert.IsTrue(seen.Contains(least) && seen.Contains(most));
        }

        [Test]
        public void AGrowthKindOutsideTheTableGrowsNothingWithOneError()
        {
            LogCapture.Start();
            Assert.AreEqual(0, table.RollGrowth((CharacterStatGrowth)7));
            string log = LogCapture.Stop();
            Assert.AreEqual(1, log.Split(new[] { '\n' }, StringSplitOptions.RemoveEmptyEntries).Length, log);
            StringAssert.Contains("no growth die for kind 7", log);
        }

        [Test]
        public void ASeededRunThrowsTheSame()
        {
            var first = new List<int>();
            for (int i = 0; i < 20; ++i)
                first.Add(table.RollGrowth(CharacterStatGrowth.High));
            NorvoEngine.Random.seed = 1234;
            for (int i = 0; i < 20; ++i)
                Assert.AreEqual(first[i], table.RollGrowth(CharacterStatGrowth.High));
        }

        [Test]
        public void RewardsAreFoundInTheLevelsFirst()
        {
            Levels(0, 29);
            var inLevel = new LevelUpReward(5);
            var inExtra = new LevelUpReward(5);
            var onlyExtra = new LevelUpReward(6);
            table.levels[1].rewards.Add(inLevel);
            table.extraRewards1.Add(inExtra);
            table.extraRewards.Add(onlyExtra);
            Assert.AreSame(inLevel, table.FindRewardById(5));
            Assert.AreSame(onlyExtra, table.FindRewardById(6));
            Assert.IsNull(table.FindRewardById(7));
        }

        [Test]
        public void CollectingAbilitiesSkipsTheExtraPoolsUnlessAsked()
        {
            Levels(0, 29);
            var learnTwo = new LevelUpReward(2) { type = LevelUpRewardType.LearnAbility };
            var learnOne = new LevelUpReward(1) { type = LevelUpRewardType.LearnAbility };
            table.levels[1].rewards.Add(learnTwo);
            table.levels[0].rewards.Add(new LevelUpReward(3));
            table.levels[0].rewards.Add(learnOne);
            var boost = new LevelUpReward(4) { type = LevelUpRewardType.StatBoost };
            var extraLearn = new LevelUpReward(5) { type = LevelUpRewardType.LearnAbility };
            table.extraRewards2.Add(boost);
            table.extraRewards.Add(extraLearn);
            CollectionAssert.AreEqual(new[] { learnOne, learnTwo },
                                      table.CollectRewards(LevelUpRewardType.LearnAbility, false));
            CollectionAssert.AreEqual(new[] { learnOne, learnTwo, extraLearn },
                                      table.CollectRewards(LevelUpRewardType.LearnAbility, true));
            CollectionAssert.AreEqual(new[] { learnOne, learnTwo, boost },
                                      table.CollectRewards(LevelUpRewardType.StatBoost, false));
        }

        [TestCase(0, 0, 0, 0)]
        [TestCase(3, 1, 0, 3)]
        [TestCase(2, 6, -5, 0)]
        [TestCase(1, 1, 4, 5)]
        public void DiceSumTheirThrowsAndNeverGoBelowZero(int count, int sides, int bonus, int expected)
        {
            Assert.AreEqual(expected, Persistence.Roll.ThrowDice(count, sides, bonus));
        }
    }
}
