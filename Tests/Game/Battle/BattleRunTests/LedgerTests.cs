using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class LedgerTests : BattleFixture
    {
        BattleCharacter enemy;
        AttackerLedger ledger;
        BattleCharacter hero, sage;

        [SetUp]
        public void MakeLedger()
        {
            enemy = MakeEnemy("Enemy", 200);
            ledger = enemy.gameObject.AddComponent<AttackerLedger>();
            hero = MakeCharacter<BattleCharacter>("Hero", false, 30);
            sage = MakeCharacter<BattleCharacter>("Sage", false, 30);
        }

        void Hit(int amount, params BattleCharacter[] attackers)
        {
            enemy.ReceiveAttack(new DamageResult(amount, false), new List<BattleCharacter>(attackers), null, false);
        }

        [Test]
        public void TestEveryAttackerOfAJointAttackGetsTheWholeAmount()
        {
            Hit(10, hero, sage);
            Assert.AreEqual(10, ledger.GetTotal(hero));
            Assert.AreEqual(10, ledger.GetTotal(sage));
        }

        [Test]
        public void TestZeroTotalIsNotATopAttacker()
        {
            Hit(0, hero);
            Assert.IsNull(ledger.GetTopAttacker());
            Hit(4, sage);
            Assert.AreSame(sage, ledger.GetTopAttacker());
        }

        [Test]
        public void TestTiesKeepTheTableOrder()
        {
            Hit(6, sage);
            Hit(6, hero);
            Assert.AreSame(sage, ledger.GetTopAttacker());
            Hit(1, hero);
            CollectionAssert.AreEqual(new[] {hero, sage}, ledger.GetAttackersSorted(false));
            CollectionAssert.AreEqual(new[] {sage, hero}, ledger.GetAttackersSorted(true));
        }

        [Test]
        public void TestDefeatedAttackerLeavesAndTheHostsDefeatClears()
        {
            Hit(5, hero, sage);
            hero.Defeat();
            Assert.AreEqual(0, ledger.GetTotal(hero));
            Assert.AreSame(sage, ledger.GetTopAttacker());
            enemy.Defeat();
            Assert.IsNull(ledger.GetTopAttacker());
        }

        [Test]
        public void TestBattleFinishedClears()
        {
            Hit(5, hero);
            controller.RaiseBattleFinished();
            Assert.IsNull(ledger.GetTopAttacker());
        }
    }
}
