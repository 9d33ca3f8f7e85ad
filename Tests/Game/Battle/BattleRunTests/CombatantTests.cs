using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class CombatantTests : BattleFixture
    {
        List<PlayerCharacter> party;
        BattleCharacter first, second;
        LevelLayout layout;

        [SetUp]
        public void StartBattle()
        {
            party = MakeParty(2);
            first = MakeEnemy("Slime");
            second = MakeEnemy("Bat");
            GameObject level = Make("Level");
            layout = level.AddComponent<LevelLayout>();
            ExplorationManager explorer = level.AddComponent<ExplorationManager>();
            explorer.party = party;
            controller.StartBattle(explorer.GetParty(), EncounterOf(first, second), explorer, null, false);
            Run(controller.RunBattle());
            Step(2 + kIntroFrames);
        }

        [Test]
        public void TestSideHoldsTheLivingInListOrder()
        {
            second.stats.SetHP(0);
            CollectionAssert.AreEqual(new[] {first}, controller.GetSide(first, true));
            CollectionAssert.IsEmpty(controller.GetSide(first, false));
            CollectionAssert.AreEqual(new[] {party[1].GetCombatant()}, controller.GetSide(party[0].GetCombatant(), false));
            Assert.AreSame(second, controller.FindEnemy("Bat"));
            Assert.IsNull(controller.FindEnemy("bat"), "names compare exactly");
            Assert.AreSame(party[1], controller.FindPartyMember(Character.Sage));
            Assert.IsNull(controller.FindPartyMember(Character.Rogue));
        }

        [Test]
        public void TestSummonedAllyJoinsAndLeavesTheRegistry()
        {
            BattleCharacter ally = MakeCharacter<BattleCharacter>("Ally", false, 10);
            ally.animationHelper = ally.animation.gameObject.AddComponent<CharacterAnimationHelper>();
            controller.AddAlly(ally);
            CollectionAssert.Contains(controller.PartyCombatants, ally);
            CollectionAssert.Contains(layout.combatantRegistry, ally.animationHelper);
            ally.stats.SetHP(0);
            controller.DefeatFallenPartyMembers();
            CollectionAssert.DoesNotContain(controller.PartyCombatants, ally);
            CollectionAssert.DoesNotContain(controller.SummonedAllies, ally);
            CollectionAssert.DoesNotContain(layout.combatantRegistry, ally.animationHelper);
        }

        [Test]
        public void TestEndedBattleCleansUpTheEnemiesLeft()
        {
            controller.AddEnemy(MakeEnemy("Late"));
            first.stats.SetHP(0);
            first.Defeat();
            Assert.AreEqual(2, controller.Enemies.Count, "the battle goes on while enemies stand");
            controller.RequestEnd();
            controller.ContinueTo(BattleState.None, null);
            Step(Mathf.CeilToInt(1.5f / kFrame) + 3);
            Assert.IsFalse(controller.InBattle);
            CollectionAssert.IsEmpty(controller.Enemies);
            Assert.AreEqual(2, controller.StartingEnemies.Count, "the set-up's copy keeps the enemies it started with");
        }
    }
}
