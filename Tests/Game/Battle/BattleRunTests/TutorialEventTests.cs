using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using Persistence;
using World;

namespace NorvoTests
{
    // The lesson battles of the world: the turn maps installed as the battle goes, the lesson keys and
    // when they reach the disk, and the ordinary battle a lesson falls back to.
    [TestFixture]
    public class TutorialEventTests : BattleFixture
    {
        Room room;
        List<PlayerCharacter> party;

        [SetUp]
        public void MakeRoom()
        {
            room = Make("Room").AddComponent<Room>();
            party = MakeParty(3);
        }

        [TearDown]
        public void Restore()
        {
            DamageCalculator.criticalsEnabled = true;
            TouchHintCommandState.hintShown = false;
        }

        T AddEvent<T>() where T : BattleEvent
        {
            GameObject holder = Make(typeof(T).Name, room.transform);
            holder.SetActive(false);
            T battle = holder.AddComponent<T>();
            holder.SetActive(true);
            battle.Init(null, room);
            return battle;
        }

        void EndBattle(bool won)
        {
            if (!won)
                for (int i = 1; i < party.Count; ++i)
                {
                    party[i].GetCombatant().stats.SetHP(0);
                    party[i].GetCombatant().combatFlags.active = false;
                    party[i].GetCombatant().combatFlags.knockedOut = true;
                }
            controller.StartBattle(party, EncounterOf(), null, null, false);
            Run(controller.EndBattle());
            Assert.AreEqual(won ? BattleResult.Victory : BattleResult.Defeat, controller.Result);
        }

        static bool SavesWhile(System.Action step)
        {
            LogCapture.Start();
            step();
            return LogCapture.Stop().Contains("SaveUtility: saving");
        }

        [Test]
        public void TestTheFirstFourActionRunsOrEnemyTurnsInstallMapsOneToFourThenTheLastStays()
        {
            TutorialBattleEvent tutorial = AddEvent<TutorialBattleEvent>();
            Assert.AreSame(tutorial, TutorialBattleEvent.GetInstance());
            controller.StartBattle(party, EncounterOf(), null, tutorial.turnTables[0], false);
            tutorial.tableIndex = 1;
            controller.StateEntered += tutorial.OnStateEntered;
            var commands = new List<System.Type>();
            BattleState[] entered = {BattleState.PlayerCommand, BattleState.ActionRun, BattleState.TurnSwitch,
                                     BattleState.EnemyTurn, BattleState.ActionRun, BattleState.EnemyTurn,
                                     BattleState.ActionRun, BattleState.EnemyTurn};
            foreach (BattleState state in entered)
            {
                tutorial.OnStateEntered(state);
                commands.Add(controller.GetActivePhase(BattleState.PlayerCommand).GetType());
            }
            CollectionAssert.AreEqual(new[] {typeof(GuidedActionState), typeof(SceneGuidedSubstituteState),
                                             typeof(SceneGuidedSubstituteState), typeof(EndTurnLessonState),
                                             typeof(SceneGuidedActionState), typeof(TutorialSceneCommandState),
                                             typeof(TutorialSceneCommandState), typeof(TutorialSceneCommandState)},
                                      commands);
            Assert.AreEqual(typeof(TargetSelectState), controller.GetActivePhase(BattleState.TargetSelect).GetType());
            Assert.AreEqual(typeof(EnemyTurnState), controller.GetActivePhase(BattleState.EnemyTurn).GetType(),
                            "map 4 brings the ordinary enemy turn back");
            tutorial.Prepare();
            Assert.AreEqual(0, tutorial.tableIndex, "a retried battle starts from its first turn");
        }

        [TestCase(0, false)]
        [TestCase(1, true)]
        public void TestCriticalsAreOffUntilTheTutorialHasBeenWon(int key, bool criticals)
        {
            SaveUtility.SetInt(TutorialBattleEvent.kTutorialKey, key, false);
            TutorialBattleEvent tutorial = AddEvent<TutorialBattleEvent>();
            tutorial.Prepare();
            tutorial.StartCoroutine(tutorial.Run());
            Assert.IsTrue(controller.InBattle);
            Assert.AreEqual(criticals, DamageCalculator.criticalsEnabled);
        }

        [Test]
        public void TestTheTutorialKeyWaitsForTheNextSaveAndTheLessonKeysSaveAtOnce()
        {
            TutorialBattleEvent tutorial = AddEvent<TutorialBattleEvent>();
            MenuLessonBattleEvent menu = AddEvent<MenuLessonBattleEvent>();
            menu.applicable = true;
            EndBattle(true);
            Assert.IsFalse(SavesWhile(tutorial.Complete), "the victory's own save follows");
            Assert.IsTrue(SavesWhile(menu.Complete));
            Assert.IsTrue(tutorial.IsDone() && menu.IsDone());
            Assert.AreEqual(1, SaveUtility.GetInt(TutorialBattleEvent.kTutorialKey, 0));
            Assert.AreEqual(1, SaveUtility.GetInt(MenuLessonBattleEvent.kLessonKey, 0));
        }

        [Test]
        public void TestALostLessonStaysUndoneAndShowsTheTouchHintAgain()
        {
            MenuLessonBattleEvent menu = AddEvent<MenuLessonBattleEvent>();
            ItemLessonBattleEvent items = AddEvent<ItemLessonBattleEvent>();
            menu.applicable = items.applicable = true;
            TouchHintCommandState.hintShown = true;
            EndBattle(false);
            menu.Complete();
            items.Complete();
            Assert.IsFalse(menu.IsDone() || items.IsDone());
            Assert.IsFalse(TouchHintCommandState.hintShown);
            Assert.AreEqual(0, SaveUtility.GetInt(MenuLessonBattleEvent.kLessonKey, 0));
        }

        [Test]
        public void TestTheMenuLessonNeedsTheHeroWithHisTouchArea()
        {
            var explorer = Make("Explorer").AddComponent<ExplorationManager>();
            explorer.party = party;
            MenuLessonBattleEvent menu = AddEvent<MenuLessonBattleEvent>();
            menu.Init(explorer, room);
            menu.Prepare();
            Assert.IsFalse(menu.applicable, "no touch area");
            Make(MenuLessonBattleEvent.kHitAreaName, party[0].transform);
            menu.Prepare();
            Assert.IsTrue(menu.applicable);
            explorer.party = new List<PlayerCharacter> {party[1]};
            menu.Prepare();
            Assert.IsFalse(menu.applicable, "no Hero in the party");
            SaveUtility.SetInt(MenuLessonBattleEvent.kLessonKey, 1, false);
            explorer.party = party;
            menu.Prepare();
            Assert.IsFalse(menu.applicable, "a learnt lesson");
        }

        [TestCase(0, true, true)]
        [TestCase(1, true, false)]
        [TestCase(0, false, false)]
        public void TestTheItemLessonNeedsItsKeyUnsetAndItsItem(int key, bool hasItem, bool applicable)
        {
            SaveUtility.SetInt(ItemLessonBattleEvent.kLessonKey, key, false);
            if (hasItem)
            {
                var potion = ScriptableObject.CreateInstance<ItemDescriptor>();
                potion.name = ItemLessonBattleEvent.kLessonItemName;
                GameProgress.GetInstance().GetInventory().AddItem(potion, false);
            }
            ItemLessonBattleEvent items = AddEvent<ItemLessonBattleEvent>();
            items.Prepare();
            Assert.AreEqual(applicable, items.applicable);
            Assert.AreEqual(applicable, items.encounter.applySpawnDrops, "an ordinary battle drops nothing extra");
        }
    }
}
