using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    [TestFixture]
    public class LevelLookupPredicateTests
    {
        LevelTable table;

        [SetUp]
        public void MakeTable()
        {
            table = ScriptableObject.CreateInstance<LevelTable>();
            table.levels = new List<LevelData> {
                new LevelData { level = 1, xpStart = 10, xpEnd = 30 },
                new LevelData { level = 2, xpStart = 30, xpEnd = 60 },
                new LevelData { level = 3, xpStart = 60, xpEnd = 100 },
            };
            table.useLevelRanges = true;
        }

        [TearDown]
        public void DestroyTable() { Object.DestroyImmediate(table); }

        [TestCase(9, false)]
        [TestCase(10, true)]
        [TestCase(29, true)]
        [TestCase(30, false)]
        public void TheRangeIncludesItsStartAndExcludesItsEnd(int value, bool accepted)
        {
            var match = new LevelRangeMatch { value = value };
            Assert.AreEqual(accepted, match.Accepts(new LevelData { xpStart = 10, xpEnd = 30 }));
            Assert.IsFalse(match.Accepts(new LevelData { xpStart = 30, xpEnd = 10 }));
        }

        [TestCase(29, 1)]
        [TestCase(30, 2)]
        [TestCase(60, 3)]
        [TestCase(int.MaxValue, 3)]
        [TestCase(-5, 1)]
        [TestCase(int.MinValue, 1)]
        public void ExplicitEntriesPlaceTheValueRaisedToTheMinimum(int xp, int level)
        {
            Assert.AreEqual(level, table.LevelForXP(xp));
        }

        [Test]
        public void TheMinimumDecidesBelowIt()
        {
            table.baseXP = 20;
            table.levels[0].xpStart = 20;
            table.levels[0].level = 7;
            Assert.AreEqual(7, table.LevelForXP(19), "19 and anything lower are placed at the minimum 20");
            Assert.AreEqual(7, table.LevelForXP(-100));
        }

        [Test]
        public void ALevelsOwnRewardWinsOverThePools()
        {
            var own = new LevelUpReward(5);
            table.levels[1].rewards.Add(own);
            table.extraRewards1.Add(new LevelUpReward(5));
            table.extraRewards.Add(new LevelUpReward(5));
            var fourth = new LevelUpReward(6);
            table.extraRewards4.Add(fourth);
            var last = new LevelUpReward(8);
            table.extraRewards.Add(last);
            Assert.AreSame(own, table.FindRewardById(5));
            Assert.AreSame(fourth, table.FindRewardById(6));
            Assert.AreSame(last, table.FindRewardById(8));
            Assert.IsNull(table.FindRewardById(99));
        }
    }
}
