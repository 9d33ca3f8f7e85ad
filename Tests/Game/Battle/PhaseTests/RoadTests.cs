using System;
using System.Collections;
using System.Collections.Generic;
using System.Linq;
using Battle;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class RoadTests : PhaseFixture
    {
        List<PlayerCharacter> party;
        BattleCharacter enemy;

        [SetUp]
        public void MakeSides()
        {
            party = MakeParty(2);
            enemy = MakeCharacter("Enemy", true); // no moves: its turn only waits
        }

        void StartAndRun(Dictionary<BattleState, IBattleState> overrides, bool enemyFirst, BattleSetup setup = null)
        {
            controller.StartBattle(party, setup ?? SetupOf(enemy), null, overrides, enemyFirst);
            Run(controller.RunBattle());
            Step(2 + kIntroFrames);
        }

        static IEnumerator NextFrame(Action then)
        {
            yield return null;
            then();
        }

        // The party's turn ends a frame after it was entered.
        static Dictionary<BattleState, IBattleState> PartyPasses()
        {
            return new Dictionary<BattleState, IBattleState> {
                {BattleState.PlayerCommand,
                 new StubPhase(BattleState.PlayerCommand,
                               (c, a) => c.StartCoroutine(NextFrame(() => c.SetState(BattleState.TurnSwitch, null))))},
            };
        }

        [Test]
        public void TestOverridingOnlyTheIntroKeepsEveryOtherDefaultPhase()
        {
            var intro = new StubPhase(BattleState.Intro, (c, a) => c.SetState(BattleState.RoundStart, null));
            List<string> states = RecordStates();
            StartAndRun(new Dictionary<BattleState, IBattleState> {{BattleState.Intro, intro}}, false);
            Assert.AreEqual(1, intro.entered);
            CollectionAssert.AreEqual(new[] {"1", "2", "3"}, states);
            var expected = new Dictionary<BattleState, Type> {
                {BattleState.RoundStart, typeof(RoundStartState)}, {BattleState.PlayerCommand, typeof(PlayerCommandState)},
                {BattleState.TargetSelect, typeof(TargetSelectState)}, {BattleState.ActionRun, typeof(ActionRunState)},
                {BattleState.EnemyTurn, typeof(EnemyTurnState)},     {BattleState.TurnSwitch, typeof(TurnSwitchState)},
                {BattleState.RoundEnd, typeof(RoundEndState)},       {BattleState.Victory, typeof(VictoryState)},
                {BattleState.Defeat, typeof(DefeatState)},           {BattleState.Escape, typeof(EscapeState)},
            };
            foreach (KeyValuePair<BattleState, Type> entry in expected)
            {
                IBattleState phase = controller.GetActivePhase(entry.Key);
                Assert.AreSame(controller.GetDefaultPhase(entry.Key), phase, entry.Key.ToString());
                Assert.AreEqual(entry.Value, phase.GetType(), entry.Key.ToString());
                Assert.AreEqual(entry.Key, phase.GetState());
            }
            Assert.IsNull(controller.GetActivePhase(BattleState.None));
            Assert.AreSame(intro, controller.GetActivePhase(BattleState.Intro));
        }

        [Test]
        public void TestOverridesOfOneBattleDoNotCarryIntoTheNext()
        {
            var intro = new StubPhase(BattleState.Intro, null);
            controller.StartBattle(party, SetupOf(enemy), null,
                                   new Dictionary<BattleState, IBattleState> {{BattleState.Intro, intro}}, false);
            controller.StartBattle(party, SetupOf(enemy), null, null, false);
            Assert.IsInstanceOf<IntroState>(controller.GetActivePhase(BattleState.Intro));
        }

        [Test]
        public void TestOnlyAnEmptyArgumentListStartsThePlayersTurn()
        {
            StartAndRun(null, false);
            int started = 0;
            controller.PartyTurnStarted += () => ++started;
            controller.SetState(BattleState.PlayerCommand, new object[] {true});
            Assert.AreEqual(0, started, "[true] resumes the turn");
            controller.SetState(BattleState.PlayerCommand, new object[0]);
            Assert.AreEqual(1, started);
        }

        [TestCase(true, new[] {"2", "6", "7", "3", "7", "8", "2", "6"})]
        [TestCase(false, new[] {"2", "3", "7", "6", "7", "8", "2", "3"})]
        public void TestRoundsRunInTheOpeningSidesOrder(bool enemyFirst, string[] expected)
        {
            var seen = new List<string>();
            controller.StateEntered += state => seen.Add(((int)state).ToString());
            controller.BattleBegun += () => seen.Add("begun");
            controller.PartyTurnEnded += () => seen.Add("party ended");
            controller.EnemyTurnEnded += () => seen.Add("enemies ended");
            StartAndRun(PartyPasses(), enemyFirst);
            Step(2 * (FramesFor(controller.TurnStartDelay + EnemyTurnState.kBetweenEnemies) + 6));
            List<string> states = seen.Where(s => char.IsDigit(s[0])).ToList();
            CollectionAssert.AreEqual(expected, states.Skip(1).Take(expected.Length).ToArray());
            // BattleBegun comes once per round, after the next round start was entered.
            int firstBegun = seen.IndexOf("begun");
            int roundEnd = seen.IndexOf("8");
            CollectionAssert.AreEqual(new[] {"8", "2", expected[7], "begun"}, seen.Skip(roundEnd).Take(4).ToArray());
            Assert.AreEqual(roundEnd + 3, firstBegun);
            // Each side's end is raised once per round.
            int secondRoundEnd = seen.IndexOf("8", roundEnd + 1);
            Assert.Greater(secondRoundEnd, roundEnd, "two rounds ran");
            List<string> firstRound = seen.Take(roundEnd).ToList();
            Assert.AreEqual(1, firstRound.Count(s => s == "party ended"));
            Assert.AreEqual(1, firstRound.Count(s => s == "enemies ended"));
            List<string> secondRound = seen.Skip(roundEnd + 1).Take(secondRoundEnd - roundEnd - 1).ToList();
            Assert.AreEqual(1, secondRound.Count(s => s == "party ended"));
            Assert.AreEqual(1, secondRound.Count(s => s == "enemies ended"));
        }

        [Test]
        public void TestAdvanceAfterTheLastEnemyFellIsAVictory()
        {
            var ended = new List<BattleResult>();
            controller.BattleEnded += ended.Add;
            StartAndRun(null, false);
            controller.Enemies.Clear();
            controller.ContinueTo(BattleState.PlayerCommand, new object[] {true});
            Assert.IsTrue(controller.BattleOver);
            Step(2);
            Assert.AreEqual(BattleState.Victory, controller.CurrentState);
            CollectionAssert.AreEqual(new[] {BattleResult.Victory}, ended);
        }

        [Test]
        public void TestFleeingComesBeforeEveryCheckButTheBattlesEnd()
        {
            var ended = new List<BattleResult>();
            controller.BattleEnded += ended.Add;
            StartAndRun(null, false);
            controller.Enemies.Clear(); // would be a victory without the flight
            controller.RequestEnd();
            controller.ContinueTo(BattleState.PlayerCommand, null);
            Assert.AreEqual(BattleState.Escape, controller.CurrentState);
            Assert.AreEqual(BattleResult.Escaped, controller.Result);
            CollectionAssert.AreEqual(new[] {BattleResult.Escaped}, ended);
        }

        [Test]
        public void TestALateAdvanceAfterTheEndDoesNothing()
        {
            StartAndRun(null, false);
            controller.Enemies.Clear();
            controller.ContinueTo(BattleState.None, null);
            Step(2);
            Assert.AreEqual(BattleState.Victory, controller.CurrentState);
            List<string> states = RecordStates();
            controller.RequestEnd();
            controller.ContinueTo(BattleState.PlayerCommand, null);
            CollectionAssert.IsEmpty(states);
            Assert.AreEqual(BattleResult.Victory, controller.Result);
        }

        [Test]
        public void TestSetStateInsideEnterRaisesTheNextEntryWhileTheFirstEnterRuns()
        {
            var seen = new List<string>();
            var overrides = new Dictionary<BattleState, IBattleState> {
                {BattleState.TargetSelect, new StubPhase(BattleState.TargetSelect, (c, a) => {
                     c.SetState(BattleState.ActionRun, null);
                     seen.Add("first Enter returns");
                 })},
                {BattleState.ActionRun, new StubPhase(BattleState.ActionRun, (c, a) => seen.Add("second Enter"))},
            };
            StartAndRun(overrides, false);
            controller.StateEntered += state => seen.Add("entered " + (int)state);
            controller.StateExited += state => seen.Add("exited " + (int)state);
            controller.SetState(BattleState.TargetSelect, null);
            CollectionAssert.AreEqual(new[] {"exited 3", "entered 4", "exited 4", "entered 5", "second Enter",
                                             "first Enter returns"},
                                      seen);
        }
    }
}
