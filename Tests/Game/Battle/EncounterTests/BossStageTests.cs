using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    // The boss stage phases in a running battle: which HP opens the stage, a wrong answer that loses the
    // turn and comes back at the next switch, and a right last answer that wins or moves to the next stage.
    // The stage scenes are empty, so the answer compared is the last one given (right or not by choice).
    public class BossStageTests : EncounterFixture
    {
        const int kThreshold = 250;
        List<PlayerCharacter> party;
        ChromaBC boss;
        string right, wrong;

        [SetUp]
        public void MakeSides()
        {
            party = MakeParty(2);
            boss = BuildCharacter<ChromaBC>(BossStage.kBossName, true, 1000);
            boss.SetColor(CharacterColor.Red);
            right = ConversationPlayer.GetLastAnswer();
            wrong = right + "-other";
        }

        static List<Conversation> Scenes(int count)
        {
            var scenes = new List<Conversation>();
            for (int i = 0; i < count; i++)
                scenes.Add(new Conversation());
            return scenes;
        }

        BossCommandState Command(bool ends, params string[] answers)
        {
            return new BossCommandState(Scenes(answers.Length), null, kThreshold, new List<string>(answers), ends);
        }

        BattleSetup Start(IBattleState command, bool withCondition)
        {
            var setup = new BattleSetup {enemies = new List<BattleCharacter> {boss}};
            if (withCondition)
            {
                GameObject prefab = Make("StageCondition");
                prefab.AddComponent<ProgressFlagCondition>();
                setup.victoryConditionPrefab = prefab;
            }
            var overrides = new Dictionary<BattleState, IBattleState> {{BattleState.PlayerCommand, command}};
            controller.StartBattle(party, setup, null, overrides, false);
            controller.StartCoroutine(controller.RunBattle());
            FramesUntil(() => controller.CurrentState == BattleState.PlayerCommand, 200);
            Assert.AreEqual(BattleState.PlayerCommand, controller.CurrentState, "the battle reached the party's turn");
            return setup;
        }

        StagedBossEvent MakeStagedEvent()
        {
            GameObject holder = Make("StagedBoss");
            LogCapture.Start(); // it has no stage lists of its own
            StagedBossEvent staged = holder.AddComponent<StagedBossEvent>();
            LogCapture.Stop();
            return staged;
        }

        // At the threshold the stage opens (here with a wrong answer, so the turn is lost); one point
        // above, or in the stage colour, the party's turn is the default one.
        [TestCase(kThreshold, CharacterColor.Red, true)]
        [TestCase(kThreshold + 1, CharacterColor.Red, false)]
        [TestCase(kThreshold, CharacterColor.Orange, false)]
        public void TestOnlyTheThresholdOpensTheStage(int hp, CharacterColor colour, bool opens)
        {
            boss.stats.SetHP(hp);
            boss.SetColor(colour);
            Start(Command(false, wrong), false);
            Step(80);
            Assert.AreEqual(opens, controller.GetActivePhase(BattleState.TurnSwitch) is BossTurnSwitchState);
            if (!opens)
            {
                Assert.AreEqual(BattleState.PlayerCommand, controller.CurrentState);
                Assert.AreEqual(colour, boss.color);
            }
        }

        [Test]
        public void TestAWrongFirstAnswerLosesTheTurnAndComesBackAtTheNextSwitch()
        {
            boss.stats.SetHP(kThreshold);
            var entered = new List<BattleState>();
            LogCapture.Start();
            BossCommandState command = Command(false, wrong);
            Start(command, false);
            controller.StateEntered += state => entered.Add(state);
            Step(80);
            Assert.AreEqual(CharacterColor.Orange, boss.color, "the stage colour");
            Assert.AreSame(controller.GetDefaultPhase(BattleState.PlayerCommand), controller.GetActivePhase(BattleState.PlayerCommand));
            Assert.AreSame(controller.GetDefaultPhase(BattleState.EnemyTurn), controller.GetActivePhase(BattleState.EnemyTurn));
            Assert.AreEqual(BattleState.TurnSwitch, entered[0]);
            Assert.AreEqual(BattleState.EnemyTurn, entered[1], "the switch with [true] passes straight on");
            FramesUntil(() => controller.CurrentState == BattleState.PlayerCommand, 200);
            Assert.AreEqual(BattleState.PlayerCommand, controller.CurrentState, "the next round's default turn");
            ((PlayerCommandState)controller.GetActivePhase(BattleState.PlayerCommand)).EndTurn();
            Step(40);
            string log = LogCapture.Stop();
            Assert.AreEqual(2, Occurrences(log, "the turn is lost"), "the scenes came again at the switch");
            Assert.IsTrue(controller.GetActivePhase(BattleState.TurnSwitch) is BossTurnSwitchState, "still armed");
        }

        static int Occurrences(string text, string part)
        {
            int count = 0;
            for (int at = text.IndexOf(part); at >= 0; at = text.IndexOf(part, at + part.Length))
                count++;
            return count;
        }

        [Test]
        public void TestARightLastAnswerWinsTheLastStage()
        {
            StagedBossEvent staged = MakeStagedEvent();
            boss.stats.SetHP(kThreshold);
            boss.combatFlags.invulnerable = true;
            Start(Command(true, right, right), true);
            FramesUntil(() => controller.BattleOver, 200);
            Assert.IsTrue(staged.IsStageCleared());
            Assert.IsTrue(controller.BattleOver);
            Assert.AreEqual(BattleResult.Victory, controller.Result);
            Assert.IsFalse(boss.combatFlags.invulnerable);
        }

        [Test]
        public void TestARightLastAnswerOfAnEarlierStageInstallsTheNext()
        {
            StagedBossEvent staged = MakeStagedEvent();
            BossCommandState first = Command(false, right);
            BossCommandState second = Command(false, right);
            staged.stageTables.Add(new Dictionary<BattleState, IBattleState> {{BattleState.PlayerCommand, first}});
            staged.stageTables.Add(new Dictionary<BattleState, IBattleState> {{BattleState.PlayerCommand, second}});
            boss.stats.SetHP(kThreshold);
            boss.combatFlags.invulnerable = true;
            int turns = 0;
            controller.PartyTurnStarted += () => turns++;
            Start(first, false);
            Step(100);
            Assert.AreEqual(1, staged.stage);
            Assert.AreSame(second, controller.GetActivePhase(BattleState.PlayerCommand));
            Assert.AreEqual(1, turns, "the party's turn opened after the scenes");
            Assert.IsFalse(boss.combatFlags.invulnerable);
            Assert.IsFalse(controller.BattleOver);
            Assert.AreNotEqual(CharacterColor.Orange, boss.color, "a random colour after the stage");
        }
    }
}
