using System.Collections;
using System.Collections.Generic;
using System.Linq;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    [TestFixture]
    public class ConditionTests : PhaseFixture
    {
        List<PlayerCharacter> party;

        [SetUp]
        public void MakeSides() { party = MakeParty(2); }

        // The party's turn stays open, so nothing but the test moves the battle on.
        void StartAndRun(BattleSetup setup)
        {
            var overrides = new Dictionary<BattleState, IBattleState> {
                {BattleState.PlayerCommand, new StubPhase(BattleState.PlayerCommand, null)},
            };
            controller.StartBattle(party, setup, null, overrides, false);
            Run(controller.RunBattle());
            Step(2 + kIntroFrames);
        }

        T ConditionPrefab<T>(BattleSetup setup) where T : VictoryCondition
        {
            GameObject prefab = Make(typeof(T).Name);
            T condition = prefab.AddComponent<T>();
            setup.victoryConditionPrefab = prefab;
            return condition;
        }

        [Test]
        public void TestTheFirstEnemyConditionWatchesTheListAsItWasAtSetup()
        {
            BattleCharacter first = MakeCharacter("First", true), second = MakeCharacter("Second", true);
            BattleSetup setup = SetupOf(first, second);
            ConditionPrefab<DefeatFirstEnemyCondition>(setup);
            StartAndRun(setup);
            var condition = (DefeatFirstEnemyCondition)controller.Condition;
            Assert.AreSame(first, condition.target);
            BattleCharacter late = MakeCharacter("Late", true);
            controller.Enemies.Insert(0, late);
            late.stats.SetHP(0);
            Assert.IsFalse(condition.IsMet(), "an enemy added later is not watched");
            first.stats.SetHP(0);
            Assert.IsTrue(condition.IsMet());
        }

        [Test]
        public void TestTheNamedEnemyConditionWatchesTheFirstOfTwoWithTheId()
        {
            BattleCharacter other = MakeCharacter("Other", true);
            BattleCharacter first = MakeCharacter(DefeatNamedEnemyCondition.kEnemyId, true);
            BattleCharacter second = MakeCharacter(DefeatNamedEnemyCondition.kEnemyId, true);
            BattleSetup setup = SetupOf(other, first, second);
            ConditionPrefab<DefeatNamedEnemyCondition>(setup);
            StartAndRun(setup);
            var condition = (DefeatNamedEnemyCondition)controller.Condition;
            Assert.AreSame(first, condition.target);
            second.stats.SetHP(0);
            controller.ContinueTo(BattleState.PlayerCommand, new object[] {true});
            Assert.IsFalse(controller.BattleOver);
            first.stats.SetHP(0);
            controller.ContinueTo(BattleState.PlayerCommand, new object[] {true});
            Assert.IsTrue(controller.BattleOver, "met with two enemies still in the list");
            Step(2);
            Assert.AreEqual(BattleState.Victory, controller.CurrentState);
        }

        // A felled enemy leaves the list and goes back to the pool, which restores its health: the battle is
        // won all the same, and the band beside it falls with it.
        [TestCase(typeof(DefeatFirstEnemyCondition))]
        [TestCase(typeof(DefeatNamedEnemyCondition))]
        public void TestAWatchedEnemyWhoseHealthTheRecycleRestoredStaysDown(System.Type kind)
        {
            BattleCharacter boss = MakeCharacter(DefeatNamedEnemyCondition.kEnemyId, true);
            BattleCharacter minion = MakeCharacter("Minion", true);
            BattleSetup setup = SetupOf(boss, minion);
            GameObject prefab = Make(kind.Name);
            prefab.AddComponent(kind);
            setup.victoryConditionPrefab = prefab;
            StartAndRun(setup);
            boss.stats.SetHP(0);
            controller.Enemies.Remove(boss);
            boss.stats.ResetForBattle();
            Assert.AreEqual(boss.stats.values.maxHP, boss.stats.values.currentHP, "restored");
            Assert.IsTrue(controller.Condition.IsMet(), "the felled boss stays down");
            controller.ContinueTo(BattleState.PlayerCommand, new object[] {true});
            Assert.IsTrue(controller.BattleOver, "won with the minion standing");
            Step(2);
            Assert.AreEqual(BattleState.Victory, controller.CurrentState);
            CollectionAssert.IsEmpty(controller.Enemies, "the minion fell with the battle");
        }

        [Test]
        public void TestAConditionWithoutATargetIsNeverMet()
        {
            BattleCharacter enemy = MakeCharacter("Other", true);
            BattleSetup setup = SetupOf(enemy);
            ConditionPrefab<DefeatNamedEnemyCondition>(setup);
            StartAndRun(setup);
            Assert.IsNull(((DefeatNamedEnemyCondition)controller.Condition).target);
            Assert.IsFalse(controller.Condition.IsMet());
            controller.ContinueTo(BattleState.PlayerCommand, new object[] {true});
            Assert.AreEqual(BattleState.PlayerCommand, controller.CurrentState);
            Assert.IsFalse(controller.BattleOver);
        }

        [Test]
        public void TestTheStageConditionReadsTheStagedBossEventsFlagAtEachCall()
        {
            GameObject holder = Make("Condition");
            ProgressFlagCondition condition = holder.AddComponent<ProgressFlagCondition>();
            Assert.IsFalse(condition.IsMet(), "no staged boss event");
            StagedBossEvent boss = Make("Boss").AddComponent<StagedBossEvent>();
            Assert.IsFalse(condition.IsMet());
            boss.stageCleared = true;
            Assert.IsTrue(condition.IsMet());
        }

        [Test]
        public void TestASetupWithoutValuesIsWonOnlyByDefeatingAll()
        {
            var setup = new BattleSetup();
            Assert.IsEmpty(setup.enemies);
            Assert.IsEmpty(setup.spawnPoints);
            Assert.IsNull(setup.victoryConditionPrefab);
            Assert.IsNull(setup.victoryScene);
            Assert.AreEqual(BattleSetup.kLayoutLeft, setup.layout);
            Assert.IsTrue(setup.playMusic && setup.playStartSting && setup.itemsAllowed && setup.applySpawnDrops &&
                          setup.restrictedActionAllowed);
            BattleCharacter a = MakeCharacter("A", true), b = MakeCharacter("B", true);
            setup.enemies.Add(a);
            setup.enemies.Add(b);
            StartAndRun(setup);
            Assert.IsNull(controller.Condition);
            a.stats.SetHP(0);
            controller.Enemies.Remove(a);
            controller.ContinueTo(BattleState.PlayerCommand, new object[] {true});
            Assert.IsFalse(controller.BattleOver);
            controller.Enemies.Remove(b);
            controller.ContinueTo(BattleState.PlayerCommand, new object[] {true});
            Step(2);
            Assert.AreEqual(BattleState.Victory, controller.CurrentState);
        }

        [Test]
        public void TestAConditionPrefabWithoutAConditionIsRefusedAndLeavesNoCopy()
        {
            BattleCharacter enemy = MakeCharacter("Enemy", true);
            BattleSetup setup = SetupOf(enemy);
            setup.victoryConditionPrefab = Make("Plain");
            LogCapture.Start();
            StartAndRun(setup);
            string log = LogCapture.Stop();
            StringAssert.Contains("the victory condition prefab Plain has no VictoryCondition", log);
            Assert.IsNull(controller.Condition);
            Step(1);
            Assert.AreEqual(1, Object.FindObjectsOfType<Transform>().Count(t => t.name.StartsWith("Plain")));
            controller.ContinueTo(BattleState.PlayerCommand, new object[] {true});
            Assert.IsFalse(controller.BattleOver);
        }

        [Test]
        public void TestANullSetupStartsABattleWithoutEnemies()
        {
            StartAndRun(null);
            Assert.IsNotNull(controller.Encounter);
            Assert.IsEmpty(controller.Enemies);
        }

        class SlowScene : VictoryScene
        {
            public const float kSeconds = 0.5f;

            public override IEnumerator Play(BattleController controller)
            {
                yield return new WaitForSeconds(kSeconds);
            }
        }

        [Test]
        public void TestTheVictorySceneRunsBeforeTheVictoryPhase()
        {
            BattleCharacter enemy = MakeCharacter("Enemy", true);
            BattleSetup setup = SetupOf(enemy);
            setup.victoryScene = Make("Scene").AddComponent<SlowScene>();
            StartAndRun(setup);
            controller.Enemies.Clear();
            controller.ContinueTo(BattleState.PlayerCommand, null);
            Step(FramesFor(SlowScene.kSeconds) - 2);
            Assert.AreEqual(BattleState.None, controller.CurrentState);
            Assert.AreEqual(BattleResult.Victory, controller.Result);
            Step(4);
            Assert.AreEqual(BattleState.Victory, controller.CurrentState);
        }
    }
}
