using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The joint finisher of a party of three gem members on two enemies.
    [TestFixture]
    public class TeamFinisherTests : ActionFixture
    {
        GemBC hero;
        BattleCharacter first, second;

        [SetUp]
        public void MakeParty()
        {
            hero = Member<GemBC>("Hero", Character.Hero);
            Member<GemBC>("Sage", Character.Sage);
            Member<GemBC>("Warden", Character.Warden);
            AddClip(hero.animation, "Idle", 10);
            AddClip(hero.animation, TeamFinisherAbility.kJointClip, 170);
            first = MakeFighter("First", true, 1000);
            second = MakeFighter("Second", true, 1000);
        }

        T Member<T>(string name, Character who) where T : BattleCharacter
        {
            T combatant = BuildCharacter<T>(name, false, 100);
            combatant.stats.values.attack = 10;
            PlayerCharacter member = combatant.gameObject.AddComponent<PlayerCharacter>();
            member.character = who;
            member.combatant = combatant;
            controller.Party.Add(member);
            return combatant;
        }

        TeamFinisherAbility Run(params int[] hitFrames)
        {
            var finisher = BeginAction<TeamFinisherAbility>(hero, first, second);
            finisher.hitFrames = new List<int>(hitFrames);
            Play(finisher);
            Step(600);
            return finisher;
        }

        [TestCase(new[] {70, 100, 150}, 6, 3)]
        [TestCase(new[] {10, 59, 60, 156, 157, 165}, 4, 2)]
        public void TestBlowsLandOnlyBetweenFrames60And156(int[] hitFrames, int blows, int shakes)
        {
            var received = new Dictionary<BattleCharacter, int> {{first, 0}, {second, 0}};
            first.AttackReceived += (amount, blocked, attackers, action) => ++received[first];
            second.AttackReceived += (amount, blocked, attackers, action) => ++received[second];
            TeamFinisherAbility finisher = Run(hitFrames);
            Assert.AreEqual(blows / 2, received[first]);
            Assert.AreEqual(blows / 2, received[second]);
            Assert.AreEqual(blows, finisher.GetBlowCount());
            Assert.AreEqual(shakes, finisher.GetShakeCount());
            Assert.AreEqual(3, finisher.attackers.Count, "the three members strike together");
            Assert.IsTrue(first.HasStatusEffect(typeof(AttackDownEffect)) && first.HasStatusEffect(typeof(DefenseDownEffect)));
            Assert.AreEqual(2, first.GetStatusEffects(typeof(AttackDownEffect))[0].remainingTurns);
        }

        [Test]
        public void TestTargetFallenDuringTheBlowsIsDefeatedNotWeakened()
        {
            first.stats.values.currentHP = 1;
            int defeats = 0;
            first.Defeated += c => ++defeats;
            Run(80);
            Assert.AreEqual(0, first.stats.values.currentHP);
            Assert.AreEqual(1, defeats);
            Assert.IsFalse(first.HasStatusEffect(typeof(AttackDownEffect)));
            Assert.IsFalse(first.HasStatusEffect(typeof(DefenseDownEffect)));
            Assert.IsTrue(second.HasStatusEffect(typeof(DefenseDownEffect)), "the one standing is weakened");
        }

        [Test]
        public void TestMemberWithoutAGemCombatantEndsTheMoveWithOneError()
        {
            Member<BattleCharacter>("Rogue", Character.Rogue);
            var finisher = BeginAction<TeamFinisherAbility>(hero, first, second);
            finisher.hitFrames = new List<int> {80};
            LogCapture.Start();
            Play(finisher);
            Step(600);
            string log = LogCapture.Stop();
            Assert.AreEqual(1, ErrorLines(log), log);
            Assert.AreEqual(1000, first.stats.values.currentHP);
            finisher.Finish();
            Assert.AreEqual(0, BattleAction.running.Count);
        }
    }
}
