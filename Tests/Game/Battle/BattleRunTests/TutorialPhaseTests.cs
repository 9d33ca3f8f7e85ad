using System.Collections.Generic;
using System.Linq;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    // The tutorial phases: guided members and actions, targets without a way back, the scripted enemy
    // turn, and the touch hint that holds the command phase until the screen is held.
    [TestFixture]
    public class TutorialPhaseTests : BattleFixture
    {
        List<PlayerCharacter> party;
        BattleCharacter enemy;
        sp2dUIItem backButton;
        Ability strike;
        Ability other;

        [SetUp]
        public void MakeSides()
        {
            GameObject marker = Make(PlayerCommandState.kMarkerPrefab);
            marker.SetActive(false);
            marker.AddComponent<SelectionMarker>();
            pool.Preload(marker, 6);
            party = MakeParty(3);
            foreach (PlayerCharacter member in party)
                member.gameObject.AddComponent<sp2dUIItem>();
            enemy = MakeEnemy("Enemy");
            enemy.gameObject.AddComponent<sp2dUIItem>();
            BattleHud hud = Make("Hud").AddComponent<BattleHud>();
            hud.endTurnButton = Make("End Turn");
            hud.endTurnButton.AddComponent<sp2dUIItem>();
            controller.SetHud(hud);
            GameObject rig = Make("Rig");
            rig.SetActive(false);
            CameraRig cameraRig = rig.AddComponent<CameraRig>();
            backButton = cameraRig.cancelButton = Make("Back").AddComponent<sp2dUIItem>();
            rig.SetActive(true);
            strike = AbilityFor(PooledPrefab<StrikeAction>("Strike"), "Attack");
            strike.targetGroup = TargetSelectState.kEveryoneGroup;
            other = AbilityFor(PooledPrefab<StrikeAction>("Other"), "Other");
            other.targetGroup = TargetSelectState.kEveryoneGroup;
        }

        [TearDown]
        public void DropTrigger()
        {
            BattleMenuTrigger.ResetShared();
            BattleMenuTrigger.ClearStaticEvents();
            TouchHintCommandState.hintShown = false;
        }

        void StartWith(Dictionary<BattleState, IBattleState> overrides)
        {
            controller.StartBattle(party, EncounterOf(enemy), null, overrides, false);
            Run(controller.RunBattle());
            Step(2 + kIntroFrames);
        }

        static void Tap(BattleCharacter character) { character.GetComponent<sp2dUIItem>().Press(new sp2dUITouch()); }

        [Test]
        public void TestTheGuidedActionAcceptsOnlyItsMemberAndItsAction()
        {
            Ability stored = AbilityFor(PooledPrefab<StrikeAction>("Stored"), "Stored");
            stored.targetGroup = TargetSelectState.kEveryoneGroup;
            var guided = new GuidedActionState(Character.Sage, "Attack", stored);
            StartWith(new Dictionary<BattleState, IBattleState> {{BattleState.PlayerCommand, guided}});
            Assert.AreSame(guided, controller.GetActivePhase(BattleState.PlayerCommand));
            Assert.AreEqual(BattleState.PlayerCommand, controller.CurrentState);
            List<SelectionMarker> markers = guided.GetReadyMarkers();
            Assert.AreEqual(1, markers.Count, "only the guided member keeps its marker");
            Assert.AreSame(party[1].transform, markers[0].transform.parent);
            Assert.IsFalse(controller.Hud.endTurnButton.activeSelf);

            guided.OnMenuOpened(party[0]);
            Assert.IsNull(guided.GetSelectedMember(), "another member's menu is closed at once");
            guided.OnMenuOpened(party[1]);
            Assert.AreSame(party[1], guided.GetSelectedMember());

            guided.OnMenuChoiceMade(party[1], other);
            Assert.AreEqual(BattleState.PlayerCommand, controller.CurrentState, "another action is ignored");
            guided.OnMenuChoiceMade(party[1], strike);
            Assert.AreEqual(BattleState.TargetSelect, controller.CurrentState);
            Tap(enemy);
            Assert.AreEqual(BattleState.ActionRun, controller.CurrentState);
            Assert.AreEqual("Stored", BattleAction.running[0].gameObject.name.Replace("(Clone)", "").Trim(),
                            "the stored action runs in place of the chosen one");
        }

        // The menu lesson guides the Hero, the item lesson the member without a portrait (here the Warden's
        // place), or the leader in a party without one; each opens only that member's menu, after its
        // scene, and keeps the others from being targeted until the choice leaves the phase.
        [TestCase(false, false, 0)]
        [TestCase(true, true, 2)]
        [TestCase(true, false, 0)]
        public void TestTheLessonsOpenOnlyTheGuidedMenuAndKeepTheOthersUntargetable(bool itemLesson,
                                                                                   bool memberWithoutPortrait,
                                                                                   int guidedIndex)
        {
            if (memberWithoutPortrait)
                party[2].character = Character.None;
            LessonCommandState lesson = itemLesson ? (LessonCommandState)new ItemLessonState(null, "Potion")
                                                   : new MenuLessonState(null);
            StartWith(new Dictionary<BattleState, IBattleState> {{BattleState.PlayerCommand, lesson}});
            Assert.IsFalse(BattleMenuTrigger.menusEnabled, "no menu before the lesson's scene");
            Step(Mathf.CeilToInt(LessonCommandState.kBeforeScene / kFrame) + 2);
            Assert.IsTrue(BattleMenuTrigger.menusEnabled);
            PlayerCharacter guided = party[guidedIndex];
            Assert.AreSame(guided, lesson.GetGuidedMember());
            lesson.OnMenuOpened(party[1]);
            Assert.IsNull(lesson.GetSelectedMember(), "another member's menu is closed at once");
            lesson.OnMenuOpened(guided);
            Assert.AreSame(guided, lesson.GetSelectedMember());
            Assert.IsFalse(BattleMenuTrigger.menuClosable);
            Assert.IsFalse(party[1].GetCombatant().IsTargetable(), "the others cannot be targeted meanwhile");
            lesson.OnMenuChoiceMade(guided, strike);
            Assert.IsTrue(BattleMenuTrigger.menuClosable);
            Assert.AreEqual(BattleState.TargetSelect, controller.CurrentState);
            Assert.IsTrue(party[1].GetCombatant().IsTargetable(), "targetable again once the lesson's phase is left");
        }

        [Test]
        public void TestGuidedTargetsTakeOnlyTheMemberAndIgnoreBack()
        {
            Ability heal = AbilityFor(PooledPrefab<StrikeAction>("Heal"), "Heal");
            heal.targetGroup = TargetSelectState.kPartyGroup;
            var target = new GuidedTargetState(Character.Warden);
            StartWith(new Dictionary<BattleState, IBattleState> {{BattleState.TargetSelect, target}});
            controller.SetState(BattleState.TargetSelect, new object[] {party[0], heal});
            Assert.AreEqual(1, target.GetMarkers().Count, "the other candidates' markers went back");
            backButton.Press(new sp2dUITouch());
            Assert.AreEqual(BattleState.TargetSelect, controller.CurrentState, "back is ignored");
            Tap(party[1].GetCombatant());
            Assert.AreEqual(BattleState.TargetSelect, controller.CurrentState, "not the guided member");
            Tap(party[2].GetCombatant());
            Assert.AreEqual(BattleState.ActionRun, controller.CurrentState);
        }

        [Test]
        public void TestTheEnemyHintTargetIgnoresBack()
        {
            StartWith(new Dictionary<BattleState, IBattleState> {{BattleState.TargetSelect, new EnemyHintTargetState()}});
            controller.SetState(BattleState.TargetSelect, new object[] {party[0], strike});
            backButton.Press(new sp2dUITouch());
            Assert.AreEqual(BattleState.TargetSelect, controller.CurrentState);
            Tap(enemy);
            Assert.AreEqual(BattleState.ActionRun, controller.CurrentState);
        }

        [TestCase(true)]
        [TestCase(false)]
        public void TestTheScriptedEnemyTurnEndsInRoundEnd(bool hasMoves)
        {
            Ability bite = AbilityFor(PooledPrefab<StrikeAction>("Bite"), "Bite");
            if (hasMoves)
                enemy.abilities.Add(bite);
            var turn = new TutorialEnemyTurnState(bite);
            StartWith(new Dictionary<BattleState, IBattleState> {
                {BattleState.EnemyTurn, turn},
                {BattleState.RoundEnd, new ScriptedPhase(BattleState.RoundEnd, null)},
            });
            List<BattleState> states = RecordStates();
            var started = new List<BattleAction>();
            var struck = new List<BattleCharacter>();
            controller.SetState(BattleState.EnemyTurn, new object[0]);
            for (int i = 0; i < 60 && controller.CurrentState == BattleState.EnemyTurn; ++i)
            {
                foreach (BattleAction action in BattleAction.running.Where(a => !started.Contains(a)).ToList())
                {
                    started.Add(action);
                    struck.AddRange(action.GetTargets());
                }
                Step(1);
            }
            CollectionAssert.AreEqual(new[] {BattleState.EnemyTurn, BattleState.RoundEnd}, states);
            Assert.AreEqual(hasMoves ? 1 : 0, started.Count);
            if (hasMoves)
                CollectionAssert.AreEqual(new[] {party[1].GetCombatant()}, struck, "the move strikes the Sage");
        }

        [Test]
        public void TestTheTouchHintHoldsTheTurnOnceUntilTheScreenIsHeld()
        {
            var hint = new TouchHintCommandState();
            StartWith(new Dictionary<BattleState, IBattleState> {{BattleState.PlayerCommand, hint}});
            Assert.AreEqual(0, hint.GetReadyMarkers().Count, "the turn has not opened");
            Step(3);
            Assert.AreEqual(0, hint.GetReadyMarkers().Count);
            Pointer.Down(0f, 0f);
            Step(2);
            Assert.IsTrue(TouchHintCommandState.hintShown);
            Assert.AreEqual(3, hint.GetReadyMarkers().Count, "the base turn opened");
            Pointer.Up();
            controller.SetState(BattleState.PlayerCommand, new object[] {true});
            Assert.AreEqual(3, hint.GetReadyMarkers().Count, "shown once: the next entry opens at once");
        }

        [Test]
        public void TestTheSceneCommandGivesTheTurnBackToTheOrdinaryPhaseAfterItsScene()
        {
            var scene = new TutorialSceneCommandState();
            StartWith(new Dictionary<BattleState, IBattleState> {{BattleState.PlayerCommand, scene}});
            Step(2);
            Assert.IsTrue(BattleMenuTrigger.menusEnabled);
            Assert.IsTrue(controller.Hud.endTurnButton.activeSelf);
            Assert.AreSame(controller.GetDefaultPhase(BattleState.PlayerCommand),
                           controller.GetActivePhase(BattleState.PlayerCommand));
        }

        [Test]
        public void TestTheEndTurnLessonShowsTheButtonOnlyAfterATouch()
        {
            var lesson = new EndTurnLessonState();
            StartWith(new Dictionary<BattleState, IBattleState> {{BattleState.PlayerCommand, lesson}});
            CollectionAssert.IsEmpty(lesson.GetReadyMarkers());
            Assert.IsFalse(BattleMenuTrigger.menusEnabled);
            Step(3);
            Assert.IsFalse(controller.Hud.endTurnButton.activeSelf, "waits for the touch");
            Pointer.Down(0f, 0f);
            Step(2);
            Pointer.Up();
            Assert.IsTrue(controller.Hud.endTurnButton.activeSelf);
            List<BattleState> states = RecordStates();
            lesson.EndTurn();
            Assert.AreEqual(BattleState.TurnSwitch, states[0]);
        }
    }
}
