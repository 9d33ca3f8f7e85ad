using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // An enemy ability left at target group 0 is aimed at its own user: its blow is refused, not landed.
    public class SelfStrikeTests : ActionFixture
    {
        [TestCase(false)]
        [TestCase(true)]
        public void TestAMoveAimedAtItsOwnUserDoesNotStrikeIt(bool group)
        {
            BattleCharacter enemy = MakeFighter("Enemy", true, 100);
            enemy.abilities.Add(ScriptableObject.CreateInstance<Ability>()); // target group 0
            List<BattleCharacter> targets = enemy.gameObject.AddComponent<EnemyActionChooser>().GetTargets(
                enemy.abilities[0], new List<BattleCharacter>());
            CollectionAssert.AreEqual(new[] {enemy}, targets);
            BattleAction move = BeginAction<BattleAction>(enemy, targets.ToArray());
            LogCapture.Start();
            if (group)
                move.GroupAttack(new List<BattleCharacter> {MakeFighter("Other", true), enemy}, enemy, 1f, false, false);
            else
                move.Attack(enemy, enemy, 1f, true, true);
            StringAssert.Contains("Enemy would strike itself; the blow is refused", LogCapture.Stop());
            Assert.AreEqual(100, enemy.stats.values.currentHP);
            move.Finish();
        }
    }
}
