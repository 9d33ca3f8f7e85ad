using System;
using System.Collections;
using System.Collections.Generic;
using System.Linq;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using Persistence;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    [TestFixture]
    public class ControllerTests : BattleFixture
    {
        List<PlayerCharacter> party;
        BattleCharacter enemy;

        [SetUp]
        public void MakeSides()
        {
            party = MakeParty(3);
            enemy = MakeEnemy("Enemy");
        }

        void StartAndRun(Dictionary<BattleState, IBattleState> overrides = null, bool enemiesFirst = false,
                         BattleSetup encounter = null)
        {
            controller.StartBattle(party, encounter ?? EncounterOf(enemy), null, overrides, enemiesFirst);
            Run(controller.RunBattle());
            Step(2 + kIntroFrames);
        }

        void DefeatEnemy()
        {
            enemy.stats.SetHP(0);
            enemy.Defeat();
        }

        static IEnumerator NextFrame(Action then)
        {
            yield return null;
            then();
        }

        // The party's turn ends and the enemies' turn hands over, a frame after each is entered.
        static Dictionary<BattleState, IBattleState> TurnsPassingByFrame()
        {
            return new Dictionary<BattleState, IBattleState> {
                {BattleState.PlayerCommand,
                 new ScriptedPhase(BattleState.PlayerCommand,
                                   (c, a) => c.StartCoroutine(NextFrame(() => c.SetState(BattleState.TurnSwitch, null))))},
                {BattleState.EnemyTurn,
                 new ScriptedPhase(BattleState.EnemyTurn,
                                   (c, a) => c.StartCoroutine(NextFrame(() => c.ContinueTo(BattleState.TurnSwitch, null))))},
            };
        }

        [Test]
        public void TestBattleOpensThroughIntoTheParty()
        {
            List<BattleState> states = RecordStates();
            int started = 0;
            controller.BattleStarted += () => ++started;
            StartAndRun();
            CollectionAssert.AreEqual(new[] {BattleState.Intro, BattleState.RoundStart, BattleState.PlayerCommand}, states);
            Assert.AreEqual(1, started);
            Assert.IsTrue(controller.InBattle);
            Assert.IsTrue(RoomArrivalTrigger.WorldBusy);
            Assert.AreEqual(BattleMenuTrigger.kBattleMode, BattleMenuTrigger.menuMode);
            Assert.AreEqual(controller.PartyPointsPerRound, controller.PartyPoints);
        }

        [Test]
        public void TestABattleStartBadgeActsAtTheStartAndNotAtEachRound()
        {
            Badge badge = ScriptableObject.CreateInstance<Badge>();
            badge.effects = new List<BadgeEffect> {
                new BadgeEffect {type = BadgeEffectType.Heal, value = 5, condition = BadgeEffectCondition.BattleStarted,
                                 percent = 100}};
            BattleCharacter wearer = party[1].combatant;
            CharacterBadges badges = wearer.gameObject.AddComponent<CharacterBadges>();
            badges.ResetSlots();
            badges.Equip(0, badge);
            controller.StartBattle(party, EncounterOf(enemy), null, null, false);
            wearer.stats.SetHP(10);
            Run(controller.RunBattle());
            Assert.AreEqual(15, wearer.stats.values.currentHP);
            controller.RaiseBattleBegun();
            Assert.AreEqual(15, wearer.stats.values.currentHP, "a new round is no new battle");
            Object.DestroyImmediate(badge);
        }

        [Test]
        public void TestDefeatingTheLastEnemyIsAVictoryAtOnce()
        {
            var ended = new List<BattleResult>();
            int finished = 0;
            controller.BattleEnded += ended.Add;
            controller.BattleFinished += () => ++finished;
            StartAndRun();
            DefeatEnemy(); // in the middle of the party's turn
            Assert.AreEqual(BattleResult.Victory, controller.Result);
            Assert.IsTrue(controller.BattleOver);
            CollectionAssert.AreEqual(new[] {BattleResult.Victory}, ended);
            Assert.AreEqual(enemy.GetRewardValue(), controller.BattleReward);
            Step(kVictoryFrames);
            Assert.AreEqual(BattleState.Victory, controller.CurrentState);
            Assert.IsFalse(controller.InBattle);
            Assert.AreEqual(1, finished);
            Assert.IsFalse(RoomArrivalTrigger.WorldBusy);
            Assert.AreEqual(BattleMenuTrigger.kWorldMode, BattleMenuTrigger.menuMode);
            Assert.AreEqual(1, DefeatedEnemyCounter.GetCount());

            controller.ContinueTo(BattleState.PlayerCommand, null);
            Assert.AreEqual(BattleState.Victory, controller.CurrentState, "ContinueTo after the end is ignored");
        }

        [Test]
        public void TestPartyPointsAreCappedAndFloored()
        {
            BattleHud hud = Make("Hud").AddComponent<BattleHud>();
            hud.pointCounter = Make("Points").AddComponent<PointCounter>();
            controller.SetHud(hud);
            var told = new List<int>();
            controller.PartyPointsChanged += told.Add;
            StartAndRun();
            Assert.AreEqual(9, hud.pointCounter.GetMaxPoints());
            controller.AddPartyPoints(7);
            Assert.AreEqual(9, controller.PartyPoints);
            Assert.AreEqual(9, hud.pointCounter.GetTargetPoints(), "the counter heads for the capped total");
            controller.SpendPartyPoints(12);
            Assert.AreEqual(0, controller.PartyPoints);
            Assert.AreEqual(0, hud.pointCounter.GetDisplayedPoints());
            CollectionAssert.AreEqual(new[] {5, 9, 0}, told);
        }

        [Test]
        public void TestRoundsTurnInOrderAndOnlyLaterRoundsBegin()
        {
            var seen = new List<string>();
            controller.StateEntered += state => seen.Add(((int)state).ToString());
            controller.BattleBegun += () => seen.Add("begun");
            controller.PartyTurnEnded += () => seen.Add("party ended");
            controller.EnemyTurnEnded += () => seen.Add("enemies ended");
            StartAndRun(TurnsPassingByFrame());
            Step(kVictoryFrames);
            CollectionAssert.AreEqual(new[] {"1", "2", "3", "7", "party ended", "6", "7", "enemies ended", "8", "2", "3",
                                             "begun"},
                                      seen.Take(12).ToArray());
        }

        [Test]
        public void TestEnemiesFirstOpensWithTheEnemyBanner()
        {
            foreach (string banner in new[] {BattleController.kEnemyBanner, BattleController.kEnemyBannerEnglish,
                                             BattleController.kPartyBanner, BattleController.kPartyBannerEnglish})
            {
                GameObject prefab = Make(banner);
                prefab.SetActive(false);
                prefab.AddComponent<TurnBanner>().showSeconds = 10f; // still up when the next one shows
                pool.Preload(prefab, 1);
            }
            int partyEnded = 0, enemiesEnded = 0;
            controller.PartyTurnEnded += () => ++partyEnded;
            controller.EnemyTurnEnded += () => ++enemiesEnded;
            StartAndRun(null, true);
            Assert.AreEqual(BattleState.EnemyTurn, controller.CurrentState);
            CollectionAssert.AreEqual(new[] {"Enemy"}, ShownBanners());
            Step(Mathf.CeilToInt(controller.TurnStartDelay / kFrame) + 2);
            Assert.AreEqual(BattleState.PlayerCommand, controller.CurrentState);
            CollectionAssert.AreEquivalent(new[] {"Enemy", "Party"}, ShownBanners());
            Assert.AreEqual(0, partyEnded);
            Assert.AreEqual(1, enemiesEnded);
        }

        static string[] ShownBanners()
        {
            return Object.FindObjectsOfType<TurnBanner>()
                .Where(banner => banner.gameObject.activeInHierarchy)
                .Select(banner => banner.name.StartsWith("Enemy") ? "Enemy" : "Party")
                .ToArray();
        }

        [Test]
        public void TestBaseVictoryConditionEndsTheBattleAtTheFirstCheck()
        {
            GameObject condition = Make("Condition");
            condition.AddComponent<VictoryCondition>();
            BattleSetup encounter = EncounterOf(enemy);
            encounter.victoryConditionPrefab = condition;
            StartAndRun(null, false, encounter);
            Assert.IsNotNull(controller.Condition);
            Assert.AreEqual(BattleState.PlayerCommand, controller.CurrentState);
            controller.ContinueTo(BattleState.PlayerCommand, null);
            Assert.AreEqual(BattleResult.Victory, controller.Result);
            Step(kVictoryFrames);
            Assert.IsFalse(controller.InBattle);
            Assert.IsNull(controller.Condition, "the condition's copy is gone with the battle");
        }

        // What the victory scene finds when it starts.
        class WatchingScene : VictoryScene
        {
            public BattleCharacter watched;
            public bool played, listed;
            public int reward;

            public override IEnumerator Play(BattleController controller)
            {
                played = true;
                listed = controller.Enemies.Contains(watched);
                reward = controller.BattleReward;
                yield break;
            }
        }

        [Test]
        public void TestEnemiesLeftStandingAtAVictoryAreDefeatedRewardedAndCounted()
        {
            BattleCharacter second = MakeEnemy("Second");
            enemy.SetRewardValue(4);
            second.SetRewardValue(6);
            GameObject condition = Make("Condition");
            condition.AddComponent<VictoryCondition>();
            BattleSetup encounter = EncounterOf(enemy, second);
            encounter.victoryConditionPrefab = condition;
            var scene = Make("Scene").AddComponent<WatchingScene>();
            scene.watched = enemy;
            encounter.victoryScene = scene;
            var defeated = new List<string>();
            enemy.Defeated += fallen => defeated.Add(fallen.name);
            second.Defeated += fallen => defeated.Add(fallen.name);
            StartAndRun(null, false, encounter);
            enemy.AddStatusEffect(typeof(StunEffect), 2, "");
            controller.ContinueTo(BattleState.PlayerCommand, null);
            CollectionAssert.AreEqual(new[] {"Second", "Enemy"}, defeated, "from the last enemy down");
            Assert.IsFalse(enemy.HasStatusEffect(typeof(StunEffect)));
            Step(kVictoryFrames);
            Assert.IsTrue(scene.played);
            Assert.IsFalse(scene.listed, "knocked out before the scene");
            Assert.AreEqual(10, scene.reward);
            Assert.AreEqual(2, DefeatedEnemyCounter.GetCount());
            Assert.IsFalse(controller.InBattle);
        }

        [Test]
        public void TestKnockedOutMembersReviveAtAQuarter()
        {
            StartAndRun();
            BattleCharacter warden = party[2].GetCombatant();
            warden.stats.SetHP(0);
            controller.DefeatFallenPartyMembers();
            Assert.IsTrue(warden.combatFlags.knockedOut);
            Assert.IsFalse(controller.IsPartyDefeated(), "one member from index 1 still stands");
            Assert.AreEqual(1, controller.KnockOutCounts[Character.Warden]);
            Assert.IsFalse(controller.KnockOutCounts.ContainsKey(Character.Hero), "the leader has no count");
            DefeatEnemy();
            // The clean-up waits for the gem's restore: its flash and fade.
            Step(Mathf.CeilToInt((GemBC.kRestoreFlashSeconds + GemBC.kRestoreFadeSeconds) / kFrame) + kVictoryFrames);
            Assert.IsFalse(controller.InBattle);
            Assert.AreEqual(7, warden.stats.values.currentHP); // 30 * 0.25, rounded down
            Assert.IsFalse(warden.combatFlags.knockedOut);
            Assert.IsTrue(warden.combatFlags.active);
            Assert.AreEqual(7, SaveUtility.LoadCharacterRecord2(Character.Warden).currentHP, "saved when revived");
        }

        [Test]
        public void TestPartyIsDefeatedWhenEveryMemberAfterTheLeaderIsOut()
        {
            StartAndRun();
            KnockOut(party[1]);
            Assert.IsFalse(controller.IsPartyDefeated());
            KnockOut(party[2]);
            Assert.IsTrue(controller.IsPartyDefeated());
            controller.ContinueTo(BattleState.None, null);
            Assert.AreEqual(BattleResult.Defeat, controller.Result);
            Assert.AreEqual(BattleState.Defeat, controller.CurrentState);
        }

        void KnockOut(PlayerCharacter member)
        {
            BattleCharacter combatant = member.GetCombatant();
            combatant.stats.SetHP(0);
            controller.DefeatFallenPartyMembers();
            Assert.IsTrue(combatant.combatFlags.knockedOut);
        }

        // A member thrown off the field comes back when its effect ends: while the others are thrown or
        // knocked out the party is not beaten, and the battle goes on to the next turn.
        [Test]
        public void TestMembersThrownOffTheFieldDoNotLoseTheBattle()
        {
            StartAndRun();
            KnockOut(party[1]);
            party[2].GetCombatant().AddStatusEffect(typeof(KnockedAwayEffect), 2, "");
            Assert.IsFalse(party[2].GetCombatant().combatFlags.active, "thrown off the field");
            Assert.IsFalse(controller.IsPartyDefeated());
            controller.ContinueTo(BattleState.None, null);
            Assert.IsFalse(controller.BattleOver);
            Assert.AreNotEqual(BattleResult.Defeat, controller.Result);
        }

        [Test]
        public void TestSetUpForgetsActionsLeftRunning()
        {
            TestAction leftOver = Make("Left over").AddComponent<TestAction>();
            leftOver.Begin(enemy, new List<BattleCharacter>(), controller, null);
            StartAndRun();
            CollectionAssert.IsEmpty(BattleAction.running);
            Assert.IsFalse(BattleAction.WaitForActions().MoveNext(), "the new battle's end does not wait for it");
        }

        [Test]
        public void TestMemberKnockedAwayStillStandsButKnockedOutDoesNot()
        {
            party = MakeParty(2);
            StartAndRun();
            BattleCharacter mage = party[1].GetCombatant();
            mage.AddStatusEffect(typeof(KnockedAwayEffect), 2, "");
            Assert.IsFalse(mage.combatFlags.active, "off the field while away");
            Assert.IsFalse(controller.IsPartyDefeated(), "the member comes back when the effect ends");
            mage.ClearStatusEffects();
            mage.combatFlags.active = false;
            Assert.IsTrue(controller.IsPartyDefeated());
        }

        [Test]
        public void TestLeaderAloneIsNotDefeated()
        {
            party = MakeParty(1);
            StartAndRun();
            Assert.IsFalse(controller.IsPartyDefeated());
        }

        [Test]
        public void TestSetStateOfAMissingStateIsRefused()
        {
            StartAndRun();
            LogCapture.Start();
            controller.SetState((BattleState)12, null);
            string log = LogCapture.Stop();
            Assert.AreEqual(1, ErrorLines(log), log);
            StringAssert.Contains("state 12", log);
            Assert.AreEqual(BattleState.PlayerCommand, controller.CurrentState);
        }

        [Test]
        public void TestRequestedEndClosesTheBattle()
        {
            StartAndRun();
            controller.RequestEnd();
            controller.ContinueTo(BattleState.None, null);
            Assert.AreEqual(BattleResult.Escaped, controller.Result);
            Assert.AreEqual(BattleState.Escape, controller.CurrentState);
            int entered = 0;
            controller.StateEntered += state => ++entered;
            controller.ContinueTo(BattleState.None, null); // a late knock-out during the hand-over
            Assert.AreEqual(0, entered, "not ended a second time");
            Step(Mathf.CeilToInt(1.5f / kFrame) + 3);
            Assert.IsFalse(controller.InBattle);
        }

        PlayerCommandState CommandPhase() { return (PlayerCommandState)controller.GetActivePhase(BattleState.PlayerCommand); }

        [Test]
        public void TestChosenActionRunsAndComesBack()
        {
            Ability strike = AbilityFor(PooledPrefab<StrikeAction>("Strike"), "Strike", 2);
            strike.targetSide = TargetSelectState.kAutomaticMode;
            var events = new List<string>();
            BattleCharacter hero = party[0].GetCombatant();
            hero.ActionStarting += a => events.Add("starting " + a.ActionName);
            hero.ActionEnded += a => events.Add("ended " + a.ActionName);
            StartAndRun();
            CommandPhase().OnMenuChoiceMade(party[0], strike);
            Assert.AreEqual(BattleState.ActionRun, controller.CurrentState);
            Assert.AreEqual(3, controller.PartyPoints, "the cost is paid at the commit");
            Assert.AreEqual(1, BattleAction.running.Count);
            Step(8);
            Assert.AreEqual(25, enemy.stats.values.currentHP);
            Assert.AreEqual(0, BattleAction.running.Count);
            Assert.AreEqual(BattleState.PlayerCommand, controller.CurrentState);
            CollectionAssert.AreEqual(new[] {"starting Strike", "ended Strike"}, events);
            Assert.AreEqual(1, controller.ActionCounts[Character.Hero]);
            Assert.AreEqual(2, controller.PointCostTotals[Character.Hero]);
            Assert.AreEqual(1, controller.ActionUses[strike]);
            Object.DestroyImmediate(strike);
        }

        [Test]
        public void TestSecondUseCountsTwiceOnThePooledInstance()
        {
            Ability strike = AbilityFor(PooledPrefab<StrikeAction>("Strike"), "Strike");
            strike.targetSide = TargetSelectState.kAutomaticMode;
            StartAndRun();
            CommandPhase().OnMenuChoiceMade(party[0], strike);
            BattleAction first = BattleAction.running[0];
            Step(8);
            CommandPhase().OnMenuChoiceMade(party[1], strike);
            Assert.AreSame(first, BattleAction.running[0], "the warmed-up instance again, nothing instantiated");
            Step(8);
            Assert.AreEqual(2, controller.ActionUses[strike]);
            Object.DestroyImmediate(strike);
        }

        [Test]
        public void TestActionThatFellsTheLastEnemyEndsInVictory()
        {
            Ability strike = AbilityFor(PooledPrefab<StrikeAction>("Strike"), "Strike");
            strike.targetSide = TargetSelectState.kAutomaticMode;
            enemy.stats.SetHP(5);
            StartAndRun();
            List<BattleState> states = RecordStates();
            CommandPhase().OnMenuChoiceMade(party[0], strike);
            Step(40);
            Assert.AreEqual(BattleResult.Victory, controller.Result);
            CollectionAssert.DoesNotContain(states.GetRange(states.IndexOf(BattleState.ActionRun) + 1,
                                                            states.Count - states.IndexOf(BattleState.ActionRun) - 1),
                                            BattleState.PlayerCommand, "not back to the command phase");
            CollectionAssert.Contains(states, BattleState.Victory);
            Object.DestroyImmediate(strike);
        }

        [Test]
        public void TestActionThatThrowsIsStillFinished()
        {
            Ability broken = AbilityFor(PooledPrefab<ThrowingAction>("Broken"), "Broken");
            StartAndRun();
            LogCapture.Start();
            CommandPhase().OnMenuChoiceMade(party[1], broken);
            Step(8);
            string log = LogCapture.Stop();
            StringAssert.Contains("the move broke", log);
            Assert.AreEqual(0, BattleAction.running.Count);
            Assert.IsFalse(BattleAction.WaitForActions().MoveNext());
            Assert.AreEqual(BattleState.PlayerCommand, controller.CurrentState);
            Object.DestroyImmediate(broken);
        }

        // Refused in the action run too, when a phase hands it on regardless.
        [Test]
        public void TestActionRunOfAPrefabWithoutActionLogsOnceAndGoesBackToTheCommand()
        {
            Ability empty = AbilityFor(PooledPrefab<CharacterAnimationHelper>("NoAction"), "NoAction");
            StartAndRun();
            LogCapture.Start();
            controller.SetState(BattleState.ActionRun, new object[] {party[1], empty, new List<BattleCharacter> {enemy}});
            string log = LogCapture.Stop();
            Assert.AreEqual(1, log.Split('\n').Count(line => line.Contains("has no prefab with a BattleAction")), log);
            Assert.AreEqual(BattleState.PlayerCommand, controller.CurrentState);
            Step(1);
            Assert.IsNotNull(pool.Spawn("NoAction", true, Vector3.zero, false), "the skipped instance is back in the pool");
            Object.DestroyImmediate(empty);
        }

        [Test]
        public void TestPrefabWithoutActionIsRefusedBeforeAnythingIsPaid()
        {
            Ability empty = AbilityFor(PooledPrefab<CharacterAnimationHelper>("NoAction"), "NoAction", 2);
            StartAndRun();
            LogCapture.Start();
            CommandPhase().OnMenuChoiceMade(party[1], empty);
            string log = LogCapture.Stop();
            StringAssert.Contains("has no prefab with a BattleAction", log);
            Assert.AreEqual(BattleState.PlayerCommand, controller.CurrentState);
            Assert.IsTrue(CommandPhase().CanAct(party[1]), "the member may choose again");
            Assert.AreEqual(controller.PartyPointsPerRound, controller.PartyPoints, "nothing was paid");
            Object.DestroyImmediate(empty);
        }
    }
}
