using System.Collections;
using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class HitTests : BattleFixture
    {
        BattleCharacter enemy;
        BattleCharacter hero;
        TestAction action;

        [SetUp]
        public void BeginStrike()
        {
            enemy = MakeEnemy("Enemy", 100);
            hero = MakeCharacter<BattleCharacter>("Hero", false, 100);
            action = Make("Strike").AddComponent<TestAction>();
            action.Begin(enemy, new List<BattleCharacter> {hero}, controller, null);
        }

        [TestCase(30, true, 0.5f, 10)]
        [TestCase(9, true, 0f, 6)] // the critical bonus goes before the block factor counts
        [TestCase(30, false, 0.5f, 15)]
        [TestCase(31, false, 0.5f, 16)] // rounded up
        [TestCase(30, false, 1.0f, 0)]
        [TestCase(30, false, 1.5f, 0)]
        [TestCase(30, false, -0.5f, 30)]
        public void TestBlockReducesTheHit(int amount, bool critical, float blockFactor, int expected)
        {
            var damage = new DamageResult(amount, critical);
            BattleAction.ReduceForBlock(damage, blockFactor);
            Assert.AreEqual(expected, damage.amount);
            Assert.IsFalse(damage.critical);
        }

        [TestCase(true, true, 90)] // a blocked 30 critical hit: 20, then half
        [TestCase(false, true, 70)]
        [TestCase(true, false, 70)]
        public void TestDefendableHitIsBlockedByATimelyTap(bool tapped, bool blockAllowed, int hpAfter)
        {
            action.SetTapHit(tapped);
            action.ApplyDefendableHit(hero, new DamageResult(30, true), blockAllowed);
            Assert.AreEqual(tapped && blockAllowed, action.WasHitBlocked());
            Assert.AreEqual(hpAfter, hero.stats.values.currentHP);
        }

        [Test]
        public void TestImpairedTargetCannotBlock()
        {
            hero.combatFlags.impaired = true;
            action.SetTapHit(true);
            action.ApplyDefendableHit(hero, new DamageResult(20, false), true);
            Assert.IsFalse(action.WasHitBlocked());
            Assert.AreEqual(80, hero.stats.values.currentHP);
        }

        [Test]
        public void TestShieldGuardTakesAPlainHit()
        {
            enemy.gameObject.AddComponent<ShieldGuard>();
            var received = new List<int>();
            enemy.AttackReceived += (amount, blocked, attackers, source) => received.Add(amount);
            action.Begin(hero, new List<BattleCharacter> {enemy}, controller, null);
            var damage = new DamageResult(25, true);
            action.ApplyHit(enemy, damage);
            Assert.AreEqual(100, enemy.stats.values.currentHP);
            Assert.IsFalse(damage.critical);
            CollectionAssert.AreEqual(new[] {0}, received);
        }

        static void SetFighting(BattleCharacter character, int attack, int defense, int critical)
        {
            character.stats.values.attack = attack;
            character.stats.values.defense = defense;
            character.stats.values.critical = critical;
        }

        // Each blow an action strikes is its own: a critical blow a shield emptied leaves neither its flag
        // nor its nothing on the next one.
        [Test]
        public void TestEachBlowOfAnActionIsComputedAfresh()
        {
            BattleCharacter second = MakeEnemy("Second", 100);
            SetFighting(enemy, 1, 0, 0);
            SetFighting(second, 1, 0, 0);
            SetFighting(hero, 10, 0, 40); // every roll critical
            enemy.DamageTaking += (damage, blocked) => damage.amount = 0; // as a shield takes a hit
            var hits = new List<string>();
            hero.TargetHit += (amount, critical, target) => hits.Add(target.name + " " + (amount > 0) + " " + critical);
            action.Begin(hero, new List<BattleCharacter> {enemy, second}, controller, null);
            action.Attack(hero, enemy, 1f, false, false);
            hero.stats.values.critical = 0;
            action.Attack(hero, second, 1f, false, false);
            CollectionAssert.AreEqual(new[] {"Enemy False True", "Second True False"}, hits);
            Assert.AreEqual(100, enemy.stats.values.currentHP);
            Assert.Less(second.stats.values.currentHP, 100);
        }

        // A blow struck from a listener while another is landing (a counter, a chained strike) leaves the
        // landing blow's damage as it was computed.
        [Test]
        public void TestABlowStruckWhileAnotherLandsKeepsItsOwnDamage()
        {
            BattleCharacter second = MakeEnemy("Second", 100);
            SetFighting(hero, 20, 0, 0);
            SetFighting(enemy, 1, 0, 0);
            SetFighting(second, 1, 19, 0); // takes 1 to 3
            action.Begin(hero, new List<BattleCharacter> {enemy, second}, controller, null);
            int received = -1;
            enemy.AttackReceiving += (damage, blocked, attackers, source) =>
            {
                received = damage.amount;
                action.Attack(hero, second, 1f, false, false);
            };
            action.Attack(hero, enemy, 1f, false, false);
            Assert.Greater(received, 10);
            Assert.AreEqual(100 - received, enemy.stats.values.currentHP);
            Assert.That(second.stats.values.currentHP, Is.InRange(97, 99));
        }

        [Test]
        public void TestWaitForActionsEndsWhenNoneRuns()
        {
            action.Finish();
            Assert.IsFalse(BattleAction.WaitForActions().MoveNext(), "ends at once without running actions");
            action.Begin(enemy, new List<BattleCharacter> {hero}, controller, null);
            IEnumerator wait = BattleAction.WaitForActions();
            Assert.IsTrue(wait.MoveNext());
            action.Finish();
            Assert.IsFalse(wait.MoveNext(), "ends in the first frame after the last one finished");
        }
    }
}
