using System.Collections.Generic;
using System.Linq;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    [TestFixture]
    public class CommandPhaseTests : BattleFixture
    {
        List<PlayerCharacter> party;
        BattleCharacter enemy;
        BattleHud hud;
        sp2dUIItem backButton;
        int turnsStarted;

        [SetUp]
        public void MakeSides()
        {
            GameObject marker = Make(PlayerCommandState.kMarkerPrefab);
            marker.SetActive(false);
            marker.AddComponent<SelectionMarker>();
            pool.Preload(marker, 4);
            party = MakeParty(3);
            enemy = MakeEnemy("Enemy");
            enemy.gameObject.AddComponent<sp2dUIItem>();
            foreach (PlayerCharacter member in party)
                member.gameObject.AddComponent<sp2dUIItem>();
            hud = Make("Hud").AddComponent<BattleHud>();
            hud.endTurnButton = Make("End Turn");
            hud.endTurnButton.AddComponent<sp2dUIItem>();
            hud.endTurnButton.SetActive(false);
            controller.SetHud(hud);
            GameObject rig = Make("Rig");
            rig.SetActive(false);
            CameraRig cameraRig = rig.AddComponent<CameraRig>();
            backButton = cameraRig.cancelButton = Make("Back").AddComponent<sp2dUIItem>();
            rig.SetActive(true);
            turnsStarted = 0;
            controller.PartyTurnStarted += () => ++turnsStarted;
            controller.StartBattle(party, EncounterOf(enemy), null, null, false);
            Run(controller.RunBattle());
            Step(2 + kIntroFrames);
            Assert.AreEqual(BattleState.PlayerCommand, controller.CurrentState);
        }

        [TearDown]
        public void DropTrigger()
        {
            BattleMenuTrigger.ResetShared();
            BattleMenuTrigger.ClearStaticEvents();
        }

        PlayerCommandState Commands() { return (PlayerCommandState)controller.GetActivePhase(BattleState.PlayerCommand); }
        TargetSelectState Targets() { return (TargetSelectState)controller.GetActivePhase(BattleState.TargetSelect); }

        Ability Move(string name, int side, int group, int cost = 0, int mask = 1)
        {
            Ability ability = AbilityFor(PooledPrefab<StrikeAction>(name), name, cost);
            ability.targetSide = side;
            ability.targetGroup = group;
            ability.targetFilter = mask;
            return ability;
        }

        static void Tap(BattleCharacter character) { character.GetComponent<sp2dUIItem>().Press(new sp2dUITouch()); }

        [Test]
        public void TestReEntryRebuildsTheMarkersWithoutStartingATurn()
        {
            Assert.AreEqual(1, turnsStarted);
            Assert.AreEqual(3, Commands().GetReadyMarkers().Count);
            party[2].GetCombatant().stats.SetHP(0);
            controller.SetState(BattleState.PlayerCommand, new object[] {true});
            Assert.AreEqual(1, turnsStarted);
            List<SelectionMarker> markers = Commands().GetReadyMarkers();
            Assert.AreEqual(3, markers.Count, "the old markers went back; new ones were placed");
            CollectionAssert.AreEqual(new[] {true, true, false}, markers.Select(m => m.IsActive()).ToArray(),
                                      "a knocked-out member's marker has the inactive look");
            Assert.AreSame(party[2].transform, markers[2].transform.parent);
        }

        [Test]
        public void TestTheTurnEndsAtOnceWhenTheLastMemberHasActed()
        {
            party[0].acted = party[1].acted = true;
            List<BattleState> states = RecordStates();
            controller.SetState(BattleState.PlayerCommand, new object[] {2}); // back from member 2's action
            Assert.AreEqual(BattleState.TurnSwitch, states[1]);
            Assert.IsFalse(party.Any(m => m.acted), "the next turn starts afresh");
        }

        // A member acts once a turn: back from its action its marker has the inactive look, it stays
        // greyed, its menu closes as it opens and a second choice for it is refused, while the others
        // still choose.
        [Test]
        public void TestAMemberThatHasActedCannotActAgainThisTurn()
        {
            controller.SetState(BattleState.PlayerCommand, new object[] {0}); // back from member 0's action
            CollectionAssert.AreEqual(new[] {false, true, true},
                                      Commands().GetReadyMarkers().Select(m => m.IsActive()).ToArray());
            Assert.IsTrue(party[0].IsGreyed());
            Commands().OnMenuOpened(party[0]);
            Assert.IsNull(Commands().GetSelectedMember(), "its menu does not stay open");
            Ability free = Move("Free", 1, 0);
            Commands().OnMenuChoiceMade(party[0], free);
            Assert.AreEqual(BattleState.PlayerCommand, controller.CurrentState, "a second action is refused");
            Assert.AreEqual(5, controller.PartyPoints);
            Commands().OnMenuOpened(party[1]);
            Assert.AreSame(party[1], Commands().GetSelectedMember());
            Commands().OnMenuChoiceMade(party[1], free);
            Assert.AreNotEqual(BattleState.PlayerCommand, controller.CurrentState, "another member still acts");
        }

        [Test]
        public void TestNoPointsShowTheSecondLookUntilTheNextPointsCome()
        {
            Assert.IsTrue(hud.endTurnButton.activeSelf);
            Assert.AreEqual(PlayerCommandState.kPointsLeftLook, Commands().GetEndTurnLook());
            controller.SpendPartyPoints(controller.PartyPoints);
            Assert.AreEqual(PlayerCommandState.kNoPointsLook, Commands().GetEndTurnLook());
            Assert.IsFalse(hud.endTurnButton.GetComponent<sp2dUIItem>().enabled);
            controller.AddPartyPoints(5);
            Assert.AreEqual(PlayerCommandState.kPointsLeftLook, Commands().GetEndTurnLook());
            hud.endTurnButton.GetComponent<sp2dUIItem>().Press(new sp2dUITouch());
            hud.endTurnButton.GetComponent<sp2dUIItem>().Release();
            Assert.AreNotEqual(BattleState.PlayerCommand, controller.CurrentState, "the click ended the turn");
            Assert.IsFalse(hud.endTurnButton.activeSelf);
        }

        [Test]
        public void TestEnemyBarsShowOnATapOnlyDuringTheCommandPhase()
        {
            var host = enemy.gameObject.AddComponent<HealthBarHost>();
            controller.SetState(BattleState.PlayerCommand, new object[] {true});
            Assert.IsTrue(host.showOnTap);
            controller.SetState(BattleState.TurnSwitch, new object[0]);
            Assert.IsFalse(host.showOnTap);
        }

        [Test]
        public void TestAChoiceCostingMoreThanThePointsOrWithoutAPrefabDoesNothing()
        {
            Commands().OnMenuChoiceMade(party[0], Move("Dear", 1, 0, 6));
            Ability empty = AbilityFor(null, "Empty");
            Commands().OnMenuChoiceMade(party[0], empty);
            Assert.AreEqual(BattleState.PlayerCommand, controller.CurrentState);
            Assert.AreEqual(5, controller.PartyPoints);
        }

        [Test]
        public void TestAnAutomaticWholePartyActionRunsInsideEnter()
        {
            List<BattleState> states = RecordStates();
            Commands().OnMenuChoiceMade(party[0], Move("Rally", TargetSelectState.kAutomaticMode,
                                                       TargetSelectState.kWholePartyGroup, 2));
            CollectionAssert.AreEqual(new[] {BattleState.TargetSelect, BattleState.ActionRun}, states.Take(2));
            Assert.AreEqual(3, controller.PartyPoints, "the cost is paid");
            CollectionAssert.AreEqual(party.Select(m => m.GetCombatant()), BattleAction.running[0].GetTargets());
        }

        // Plays for a few frames, then counts its play.
        class CountedMove : BattleAction
        {
            public static int performed;
            public override System.Collections.IEnumerator Perform()
            {
                yield return null;
                yield return null;
                ++performed;
            }
        }

        // Each member's move runs whole through the action phase and comes back to the command phase with
        // that member done, the second as much as the first.
        [Test]
        public void TestEveryMoveOfTheTurnRunsWholeAndComesBack()
        {
            CountedMove.performed = 0;
            Ability move = AbilityFor(PooledPrefab<CountedMove>("Counted"), "Counted", 0);
            move.targetSide = TargetSelectState.kAutomaticMode;
            move.targetGroup = TargetSelectState.kWholePartyGroup;
            for (int member = 0; member < 2; ++member)
            {
                Commands().OnMenuChoiceMade(party[member], move);
                Assert.AreEqual(BattleState.ActionRun, controller.CurrentState, "member " + member);
                Step(10);
                Assert.AreEqual(member + 1, CountedMove.performed, "member " + member + ": its move played out");
                Assert.AreEqual(BattleState.PlayerCommand, controller.CurrentState, "member " + member + ": back");
                Assert.IsTrue(party[member].acted, "member " + member);
            }
        }

        [Test]
        public void TestAReviveOffersOnlyKnockedOutMembers()
        {
            party[2].GetCombatant().stats.SetHP(0);
            party[2].GetCombatant().combatFlags.knockedOut = true;
            Commands().OnMenuChoiceMade(party[0], Move("Revive", 0, TargetSelectState.kKnockedOutGroup));
            Assert.AreEqual(BattleState.TargetSelect, controller.CurrentState);
            List<SelectionMarker> markers = Targets().GetMarkers();
            CollectionAssert.AreEqual(new[] {false, true}, markers.Select(m => m.IsActive()).ToArray());
            Tap(party[1].GetCombatant());
            Assert.AreEqual(BattleState.TargetSelect, controller.CurrentState, "a fit member has no handler");
            Tap(party[2].GetCombatant());
            Assert.AreEqual(BattleState.ActionRun, controller.CurrentState);
            CollectionAssert.AreEqual(new[] {party[2].GetCombatant()}, BattleAction.running[0].GetTargets());
        }

        [Test]
        public void TestAnEnemyInStateAIsRefusedByAMaskWithoutBitFour()
        {
            enemy.combatFlags.modeA = true;
            Commands().OnMenuChoiceMade(party[0], Move("Jab", 0, TargetSelectState.kEveryoneGroup, 1, 2));
            Assert.IsFalse(Targets().GetMarkers()[0].IsActive(), "the excluded look");
            Tap(enemy);
            Assert.AreEqual(BattleState.TargetSelect, controller.CurrentState);
            Assert.AreEqual(5, controller.PartyPoints, "nothing paid");
            CollectionAssert.IsEmpty(Targets().GetTargets());
        }

        [Test]
        public void TestAnAutomaticMoveThatReachesNoEnemyIsRefusedUnpaid()
        {
            enemy.combatFlags.modeA = true;
            Commands().OnMenuChoiceMade(party[0], Move("Sweep", TargetSelectState.kAutomaticMode,
                                                       TargetSelectState.kEveryoneGroup, 2));
            Assert.AreEqual(BattleState.PlayerCommand, controller.CurrentState);
            Assert.AreEqual(5, controller.PartyPoints, "nothing paid");
            CollectionAssert.IsEmpty(BattleAction.running);
            Assert.IsTrue(Commands().CanAct(party[0]), "the member keeps its turn");
            Assert.AreEqual(1, turnsStarted);
            enemy.combatFlags.modeA = false;
            Commands().OnMenuChoiceMade(party[0], Move("Sweep", TargetSelectState.kAutomaticMode,
                                                       TargetSelectState.kEveryoneGroup, 2));
            Assert.AreEqual(3, controller.PartyPoints, "a reachable enemy takes the move");
            CollectionAssert.AreEqual(new[] {enemy}, BattleAction.running[0].GetTargets());
        }

        [Test]
        public void TestBackReturnsUnpaidAndTheNextEntryStartsWithoutTargets()
        {
            Ability jab = Move("Jab", 0, TargetSelectState.kEveryoneGroup, 2);
            Commands().OnMenuChoiceMade(party[0], jab);
            List<BattleCharacter> targets = Targets().GetTargets();
            backButton.Press(new sp2dUITouch());
            Assert.AreEqual(BattleState.PlayerCommand, controller.CurrentState);
            Assert.AreEqual(5, controller.PartyPoints);
            Assert.AreEqual(1, turnsStarted, "a cancelled choice starts no turn");
            Assert.IsTrue(Commands().CanAct(party[0]));
            Commands().OnMenuChoiceMade(party[0], jab);
            Assert.AreSame(targets, Targets().GetTargets());
            CollectionAssert.IsEmpty(targets);
            Tap(enemy);
            Assert.AreEqual(3, controller.PartyPoints, "an ability pays its cost");
            Assert.AreEqual(0, Ability.costModifier, "and ends the cost modifier");
        }

        [Test]
        public void TestItemsNeverSpendPointsAndAreTakenFromTheInventory()
        {
            var potion = ScriptableObject.CreateInstance<ItemDescriptor>();
            potion.actionPrefab = PooledPrefab<StrikeAction>("Potion");
            potion.cost = 4;
            potion.targetSide = TargetSelectState.kAutomaticMode;
            potion.targetGroup = TargetSelectState.kPartyGroup;
            InventoryState inventory = GameProgress.GetInstance().GetInventory();
            inventory.AddItems(potion, 2, false);
            Commands().OnMenuChoiceMade(party[0], potion);
            Assert.AreEqual(BattleState.ActionRun, controller.CurrentState);
            Assert.AreEqual(5, controller.PartyPoints);
            Assert.AreEqual(1, inventory.GetItemCount(potion));
            Assert.IsTrue(controller.ItemUsedThisRound);
            Object.DestroyImmediate(potion);
        }

        [Test]
        public void TestABrokenPrefabLosesNeitherPointsNorTheItem()
        {
            var potion = ScriptableObject.CreateInstance<ItemDescriptor>();
            potion.actionPrefab = PooledPrefab<CharacterAnimationHelper>("NoAction");
            potion.targetSide = TargetSelectState.kAutomaticMode;
            InventoryState inventory = GameProgress.GetInstance().GetInventory();
            inventory.AddItems(potion, 1, false);
            LogCapture.Start();
            Commands().OnMenuChoiceMade(party[0], potion);
            StringAssert.Contains("has no prefab with a BattleAction", LogCapture.Stop());
            Assert.AreEqual(BattleState.PlayerCommand, controller.CurrentState);
            Assert.AreEqual(1, inventory.GetItemCount(potion));
            Assert.IsFalse(controller.ItemUsedThisRound);
            Object.DestroyImmediate(potion);
        }

        static int ChoiceHandlers()
        {
            var field = typeof(BattleMenuTrigger).GetField("MenuChoiceMade", System.Reflection.BindingFlags.Static |
                                                                              System.Reflection.BindingFlags.NonPublic);
            var handlers = field.GetValue(null) as System.Delegate;
            return handlers != null ? handlers.GetInvocationList().Length : 0;
        }

        [Test]
        public void TestExitLeavesNoHandlersBehindOverManyTurns()
        {
            int during = ChoiceHandlers();
            for (int i = 0; i < 20; ++i)
                controller.SetState(BattleState.PlayerCommand, new object[] {true});
            Assert.AreEqual(during, ChoiceHandlers());
            controller.SetState(BattleState.TurnSwitch, new object[0]);
            Assert.AreEqual(during - 1, ChoiceHandlers());
        }
    }
}
