using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Stance changes and the knock-away: moves without a window or a blow.
    [TestFixture]
    public class StanceMoveTests : ActionFixture
    {
        [TestCase(0)]
        [TestCase(2)]
        public void TestRecallReturnsWhatWasCreatedAndResetsTheStance(int created)
        {
            StanceBC enemy = BuildCharacter<StanceBC>("Stance", true, 50);
            AddClip(enemy.animation, "Idle", 10);
            AddClip(enemy.animation, StanceShiftAction.kStanceClip, 8);
            AddClip(enemy.animation, StanceRecallAction.kRecallClip, 8);
            AddClip(enemy.animation, StanceRecallAction.kRecallEndClip, 8);
            GameObject prefab = PooledPrefab<Transform>("Thrown", 2);
            for (int i = 0; i < created; ++i)
                enemy.AddCreatedObject(pool.Spawn(prefab.name, true, Vector3.zero, true));
            var shift = BeginAction<StanceShiftAction>(enemy);
            Play(shift);
            Step(20);
            Assert.AreEqual(1, enemy.GetStance());
            var recall = BeginAction<StanceRecallAction>(enemy);
            Play(recall);
            Step(30);
            Assert.AreEqual(0, enemy.GetStance());
            Assert.IsEmpty(enemy.GetCreatedObjects());
            Assert.AreEqual(2, CountPooled(prefab.name), "both pooled pieces are back in the pool");
            Assert.IsTrue(enemy.animation.GetRepeat());
        }

        int CountPooled(string name)
        {
            int n = 0;
            while (pool.Spawn(name, true, Vector3.zero, false) != null)
                ++n;
            return n;
        }

        [Test]
        public void TestKnockAwayLastsTwoTurnsAndTheUserGoesHome()
        {
            AltIdleBC enemy = BuildCharacter<AltIdleBC>("Knocker", true, 50);
            enemy.transform.position = new Vector3(100f, 0f, 0f);
            AddClip(enemy.animation, "Idle", 10);
            AddClip(enemy.animation, KnockAwayAction.kSwingClip, 20);
            AddClip(enemy.animation, KnockAwayAction.kHitClip, 5);
            AddClip(enemy.animation, KnockAwayAction.kAfterClip, 5);
            enemy.mode = 1;
            BattleCharacter hero = MakeFighter("Hero", false);
            var knock = BeginAction<KnockAwayAction>(enemy, hero);
            Play(knock);
            Step(80);
            Assert.AreEqual(0, enemy.GetMode());
            var knocked = hero.GetStatusEffects(typeof(KnockedAwayEffect));
            Assert.AreEqual(1, knocked.Count);
            Assert.AreEqual(2, knocked[0].GetTurns());
            Assert.AreEqual(100, hero.stats.values.currentHP, "no damage");
            Assert.AreEqual(new Vector3(100f, 0f, 0f), enemy.transform.position);
            Assert.AreEqual(Direction.Left, enemy.facingSource.direction);
        }
    }
}
