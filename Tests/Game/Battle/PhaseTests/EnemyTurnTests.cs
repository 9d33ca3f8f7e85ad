using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class EnemyTurnTests : PhaseFixture
    {
        const string kMovePrefab = "StubMove";
        // A wait ends in the first frame at or after its time; a move's routine (the sequence, then the
        // fallen of both sides) takes a few frames of its own on top.
        const float kEarly = kFrame;
        const float kLate = 3 * kFrame;
        static readonly List<string> moves = new List<string>();
        static readonly List<float> moveTimes = new List<float>();

        List<PlayerCharacter> party;
        Ability move;
        float turnStart;
        float turnEnd;
        int turnSwitches;

        // Records who moved when; a move at a fallen-party target brings the target to 0 HP.
        class StubMove : BattleAction
        {
            public static bool felling;

            public override IEnumerator Perform()
            {
                moves.Add(GetUser().name);
                moveTimes.Add(Time.time);
                if (felling)
                    foreach (BattleCharacter target in GetTargets())
                        target.stats.SetHP(0);
                yield break;
            }
        }

        // A move whose sequence takes frames of its own: the times its last step ran and it was finished.
        class FramedMove : BattleAction
        {
            public const int kFrames = 3;
            public static float ended;
            public static float finished;

            public override IEnumerator Perform()
            {
                for (int i = 0; i < kFrames; ++i)
                    yield return null;
                ended = Time.time;
            }

            protected override void OnFinish() { finished = Time.time; }
        }

        // Chooses the move (or nothing) at the last party member.
        class StubBrain : EnemyActionChooser
        {
            public IAction action;
            public readonly List<int> asked = new List<int>();

            public override EnemyActionChoice ChooseAction(List<BattleCharacter> party, BattleController controller,
                                                          int move)
            {
                asked.Add(move);
                return new EnemyActionChoice(action, new List<BattleCharacter> {party[party.Count - 1]});
            }
        }

        // Chooses the move at nobody, as a chooser does when no member can be picked.
        class NobodyBrain : EnemyActionChooser
        {
            public IAction action;

            public override EnemyActionChoice ChooseAction(List<BattleCharacter> party, BattleController controller,
                                                          int move)
            {
                return new EnemyActionChoice(action, new List<BattleCharacter>());
            }
        }

        [SetUp]
        public void MakeMove()
        {
            turnSwitches = 0;
            moves.Clear();
            moveTimes.Clear();
            StubMove.felling = false;
            party = MakeParty(2);
            GameObject prefab = Make(kMovePrefab);
            prefab.SetActive(false);
            prefab.AddComponent<StubMove>();
            pool.Preload(prefab, 2);
            move = ScriptableObject.CreateInstance<Ability>();
            move.actionPrefab = prefab;
            move.actionName = "Stub move";
        }

        BattleCharacter MakeEnemy(string name, bool choosesAction = true)
        {
            BattleCharacter enemy = MakeCharacter(name, true);
            enemy.abilities.Add(move);
            enemy.gameObject.AddComponent<StubBrain>().action = choosesAction ? move : null;
            return enemy;
        }

        // The enemy side opens; the turn switch is a stub, so the battle rests after the enemies' turn.
        void RunEnemyTurn(params BattleCharacter[] enemies)
        {
            var overrides = new Dictionary<BattleState, IBattleState> {
                {BattleState.TurnSwitch, new StubPhase(BattleState.TurnSwitch, (c, a) => {
                     ++turnSwitches;
                     turnEnd = Time.time;
                 })},
            };
            controller.StateEntered += state => {
                if (state == BattleState.EnemyTurn)
                    turnStart = Time.time;
            };
            controller.StartBattle(party, SetupOf(enemies), null, overrides, true);
            Run(controller.RunBattle());
            Step(kIntroFrames);
            Step(FramesFor(controller.TurnStartDelay + 3 * EnemyTurnState.kBetweenEnemies) + 10);
        }

        // The seconds from the turn's start to the first move, and from each move to the next.
        void AssertGaps(params float[] gaps)
        {
            Assert.AreEqual(gaps.Length, moveTimes.Count);
            for (int i = 0; i < gaps.Length; ++i)
            {
                float gap = moveTimes[i] - (i == 0 ? turnStart : moveTimes[i - 1]);
                Assert.That(gap, Is.InRange(gaps[i] - kEarly, gaps[i] + kLate), "before move " + i);
            }
        }

        // The enemies' turn comes round again: each turn waits its start delay and walks every enemy anew.
        // The move is finished (and goes back to the pool) in the frame its sequence ends, not a frame later.
        [Test]
        public void TestAMoveIsFinishedInTheFrameItsSequenceEnds()
        {
            GameObject prefab = Make("FramedMove");
            prefab.SetActive(false);
            prefab.AddComponent<FramedMove>();
            pool.Preload(prefab, 1);
            Ability framed = ScriptableObject.CreateInstance<Ability>();
            framed.actionPrefab = prefab;
            framed.actionName = "Framed move";
            BattleCharacter enemy = MakeCharacter("Framed", true);
            enemy.abilities.Add(framed);
            enemy.gameObject.AddComponent<StubBrain>().action = framed;
            FramedMove.ended = FramedMove.finished = -1;
            RunEnemyTurn(enemy);
            Assert.AreEqual(1, turnSwitches);
            Assert.That(FramedMove.ended, Is.GreaterThan(turnStart), "the sequence ran to its end");
            Assert.AreEqual(FramedMove.ended, FramedMove.finished);
        }

        [Test]
        public void TestEveryEnemyTurnRunsWhole()
        {
            var overrides = new Dictionary<BattleState, IBattleState> {
                {BattleState.TurnSwitch, new StubPhase(BattleState.TurnSwitch, (c, a) => {
                     if (++turnSwitches < 3)
                         c.ContinueTo(BattleState.EnemyTurn, null);
                 })},
            };
            controller.StartBattle(party, SetupOf(MakeEnemy("First"), MakeEnemy("Second")), null, overrides, true);
            Run(controller.RunBattle());
            Step(kIntroFrames);
            Step(3 * FramesFor(controller.TurnStartDelay + 2 * EnemyTurnState.kBetweenEnemies) + 30);
            Assert.AreEqual(3, turnSwitches);
            CollectionAssert.AreEqual(new[] {"First", "Second", "First", "Second", "First", "Second"}, moves);
            for (int turn = 1; turn < 3; ++turn)
            {
                float gap = moveTimes[2 * turn] - moveTimes[2 * turn - 1];
                float expected = EnemyTurnState.kBetweenEnemies + controller.TurnStartDelay;
                Assert.That(gap, Is.InRange(expected - kEarly, expected + 2 * kLate), "turn " + turn + ": its start delay");
            }
        }

        [TestCase(true, true)]
        [TestCase(false, false)]
        public void TestAnEnemyThatCannotActCostsNoTime(bool impaired, bool active)
        {
            BattleCharacter second = MakeEnemy("Second");
            second.combatFlags.impaired = impaired;
            second.combatFlags.active = active;
            RunEnemyTurn(MakeEnemy("First"), second, MakeEnemy("Third"));
            CollectionAssert.AreEqual(new[] {"First", "Third"}, moves);
            AssertGaps(1.0f, 0.5f);
            Assert.AreEqual(1, turnSwitches);
            Assert.That(turnEnd - moveTimes[1], Is.InRange(0.5f - kEarly, 0.5f + kLate));
        }

        [Test]
        public void TestAChoiceWithoutAnActionStillWaits()
        {
            BattleCharacter idle = MakeEnemy("Idle", false);
            RunEnemyTurn(idle, MakeEnemy("Mover"));
            CollectionAssert.AreEqual(new[] {"Mover"}, moves);
            AssertGaps(1.5f);
            CollectionAssert.AreEqual(new[] {1}, idle.GetComponent<StubBrain>().asked);
        }

        // A blow at the party with nobody there to take it is not struck, nor a move at another of the
        // enemy's side without one; a move at the enemy itself is.
        [TestCase(EnemyActionChooser.kTargetOpponent, false)]
        [TestCase(EnemyActionChooser.kTargetOtherAlly, false)]
        [TestCase(EnemyActionChooser.kTargetSelf, true)]
        public void TestAMoveWithoutATargetRunsOnlyWhenItNeedsNone(int group, bool runs)
        {
            move.targetGroup = group;
            BattleCharacter lonely = MakeCharacter("Lonely", true);
            lonely.abilities.Add(move);
            lonely.gameObject.AddComponent<NobodyBrain>().action = move;
            RunEnemyTurn(lonely, MakeEnemy("Mover"));
            CollectionAssert.AreEqual(runs ? new[] {"Lonely", "Mover"} : new[] {"Mover"}, moves);
            Assert.AreEqual(1, turnSwitches, "the turn passes on");
        }

        [Test]
        public void TestTwoActionsPerTurnBothRunBeforeTheWait()
        {
            BattleCharacter twice = MakeEnemy("Twice");
            twice.actionsPerTurn = 2;
            RunEnemyTurn(twice, MakeEnemy("Once"));
            CollectionAssert.AreEqual(new[] {"Twice", "Twice", "Once"}, moves);
            AssertGaps(1.0f, 0f, 0.5f);
            CollectionAssert.AreEqual(new[] {1, 2}, twice.GetComponent<StubBrain>().asked, "moves are numbered from 1");
        }

        [Test]
        public void TestAnEnemyWithoutMovesNeverActs()
        {
            BattleCharacter empty = MakeEnemy("Empty");
            empty.abilities.Clear();
            RunEnemyTurn(empty, MakeEnemy("Mover"));
            CollectionAssert.AreEqual(new[] {"Mover"}, moves);
            AssertGaps(1.0f);
            CollectionAssert.IsEmpty(empty.GetComponent<StubBrain>().asked);
        }

        [Test]
        public void TestThePartyFallingMidMoveStopsTheTurnInADefeat()
        {
            StubMove.felling = true;
            var ended = new List<BattleResult>();
            controller.BattleEnded += ended.Add;
            RunEnemyTurn(MakeEnemy("Feller"), MakeEnemy("Idle"));
            CollectionAssert.AreEqual(new[] {"Feller"}, moves);
            Assert.IsTrue(controller.IsPartyDefeated());
            Assert.AreEqual(0, turnSwitches);
            Assert.AreEqual(BattleState.Defeat, controller.CurrentState);
            CollectionAssert.AreEqual(new[] {BattleResult.Defeat}, ended);
        }
    }
}
