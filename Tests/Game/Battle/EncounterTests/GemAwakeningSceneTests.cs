using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    // The gem boss's victory scene: the tapped star's blow that leaves the gems at 1 HP, their revive, the
    // menu lesson that waits for the new ability only, and the absorption that ends the scene whatever the
    // chosen action's spawn or the party's size.
    public class GemAwakeningSceneTests : EncounterFixture
    {
        List<PlayerCharacter> party;
        GemBC boss;
        GemAwakeningScene scene;

        [SetUp]
        public void MakeScene()
        {
            boss = BuildCharacter<GemBC>(GemAwakeningScene.kGemBossName, true, 100);
            scene = Make("Awakening").AddComponent<GemAwakeningScene>();
        }

        [TearDown]
        public void RestoreMenus()
        {
            BattleMenuTrigger.ClearStaticEvents();
            BattleMenuTrigger.SetMenusEnabled(true);
            BattleMenuTrigger.SetMenuClosable(true);
            BattleMenu.SetIgnoreCost(false);
            DamageCalculator.criticalsEnabled = true;
        }

        // The Hero leads; each HP given is one gem ally after him (Sage, then Warden), 0 knocked out.
        void StartWithGems(params int[] gemHP)
        {
            party = MakeParty(1);
            Character[] ids = {Character.Sage, Character.Warden};
            for (int i = 0; i < gemHP.Length; ++i)
            {
                GemBC gem = BuildCharacter<GemBC>(ids[i].ToString(), false, 30);
                PlayerCharacter member = gem.gameObject.AddComponent<PlayerCharacter>();
                member.character = ids[i];
                member.combatant = gem;
                party.Add(member);
            }
            controller.StartBattle(party, new BattleSetup {enemies = new List<BattleCharacter> {boss}}, null, null, false);
            for (int i = 0; i < gemHP.Length; ++i)
            {
                BattleCharacter gem = Gem(i);
                gem.stats.values.currentHP = gemHP[i];
                gem.combatFlags.knockedOut = gemHP[i] == 0;
                gem.combatFlags.active = gemHP[i] > 0;
            }
            scene.controller = controller;
        }

        BattleCharacter Gem(int index) { return party[index + 1].GetCombatant(); }

        static Ability AbilityNamed(string actionName)
        {
            Ability ability = ScriptableObject.CreateInstance<Ability>();
            ability.title = ability.actionName = actionName;
            return ability;
        }

        bool finished;

        // Starts the routine and steps until it has finished or stepUntil holds; whether it has finished.
        bool Run(IEnumerator routine, System.Func<bool> stepUntil, int limit)
        {
            finished = false;
            controller.StartCoroutine(Finish(routine, () => finished = true));
            FramesUntil(() => finished || stepUntil(), limit);
            return finished;
        }

        static IEnumerator Finish(IEnumerator routine, System.Action finished)
        {
            while (routine.MoveNext())
                yield return routine.Current;
            finished();
        }

        [Test]
        public void TestTheStarTapLeavesStandingGemsAtOneHPAndAFallenOneUntouched()
        {
            StartWithGems(30, 0);
            var damaged = new List<int>();
            Gem(1).DamageTaken += (amount, blocked) => damaged.Add(amount);
            scene.OnStarTapped();
            Assert.AreEqual(1, Gem(0).stats.values.currentHP);
            Assert.AreEqual(0, Gem(1).stats.values.currentHP);
            Assert.IsEmpty(damaged, "the fallen gem takes no blow");
            Assert.IsTrue(Gem(1).combatFlags.knockedOut, "and stays down");
            Assert.AreEqual(30, party[0].GetCombatant().stats.values.currentHP, "the leader is spared");
            Assert.IsTrue(scene.starTapped);
        }

        // A gem still standing only gets half its maximum (floor of 30 x 0.5); a knocked-out one is restored
        // first and stands again.
        [TestCase(10, 25)]
        [TestCase(0, 15)]
        public void TestReviveGemRestoresAKnockedOutGemAndHealsHalfTheMaximum(int before, int after)
        {
            StartWithGems(before);
            var gem = (GemBC)Gem(0);
            int restores = 0;
            gem.Restoring += g => restores++;
            Assert.IsTrue(Run(scene.ReviveGem(gem), () => false, 200), "the revive ends");
            Assert.AreEqual(after, gem.stats.values.currentHP);
            Assert.AreEqual(before == 0 ? 1 : 0, restores, "only a knocked-out gem is restored");
            Assert.IsFalse(gem.combatFlags.knockedOut);
            Assert.IsTrue(gem.combatFlags.active);
        }

        [Test]
        public void TestOtherMenuEntriesKeepTheLessonWaiting()
        {
            StartWithGems(30, 30);
            bool done = Run(scene.MenuLesson(), () => false, 3);
            Assert.IsFalse(done, "waits for a menu");
            Assert.IsTrue(BattleMenu.GetIgnoreCost());
            Assert.IsFalse(party[0].GetCombatant().IsTargetable(), "the leader is no target meanwhile");
            scene.OnMenuOpened(party[0]);
            Step(3);
            Assert.IsNull(scene.menuCharacter, "the leader's menu, without the new ability, is not the lesson's");
            Assert.IsFalse(BattleMenuTrigger.menuClosable, "the lesson's menus stay unclosable");
            scene.OnMenuOpened(party[1]);
            Assert.AreSame(party[1], scene.menuCharacter);
            scene.OnMenuChoiceMade(party[1], AbilityNamed("Strike"));
            Step(5);
            Assert.IsNull(scene.chosenAction, "another entry is ignored");
            Assert.IsTrue(BattleMenu.GetIgnoreCost(), "the lesson still waits");
            Ability awakening = AbilityNamed(GemAwakeningScene.kNewAbility);
            scene.OnMenuChoiceMade(party[1], awakening);
            Step(3);
            Assert.AreSame(awakening, scene.chosenAction);
            Assert.IsFalse(BattleMenu.GetIgnoreCost(), "the lesson has ended");
            Assert.IsFalse(BattleMenuTrigger.menusEnabled);
            Assert.IsTrue(BattleMenuTrigger.menuClosable);
        }

        // The whole scene: the tap lands in the star's window, the gems keep 1 HP, each gem learns the new
        // ability once (from its level table, or already known), the lesson's choice has no prefab to spawn
        // (logged) and the absorption still runs; the party is whole and targetable after.
        [Test]
        public void TestAFailedActionSpawnIsLoggedAndTheGemIsStillAbsorbed()
        {
            StartWithGems(30, 20);
            Ability taught = AbilityNamed(GemAwakeningScene.kNewAbility);
            var table = ScriptableObject.CreateInstance<LevelTable>();
            // Where the game's tables keep it: among the extra rewards, which no level-up gives.
            table.extraRewards = new List<LevelUpReward> {
                new LevelUpReward(1) {type = LevelUpRewardType.LearnAbility, ability = taught}};
            party[1].characterLevel = Gem(0).gameObject.AddComponent<CharacterLevel>();
            party[1].characterLevel.table = table;
            Gem(1).abilities.Add(taught);
            LogCapture.Start();
            bool done = Run(scene.Play(controller), () => {
                BattleAction window = scene.GetComponent<BattleAction>();
                return window && window.IsWindowOpen();
            }, 200);
            Assert.IsFalse(done);
            Step(1);
            Assert.IsFalse(scene.starTapped, "no tap, no blow");
            Pointer.Tap(kFrame);
            Assert.IsTrue(scene.starTapped, "the tap in the star's window");
            Assert.AreEqual(1, Gem(0).stats.values.currentHP);
            Assert.AreEqual(1, Gem(1).stats.values.currentHP);
            FramesUntil(() => BattleMenu.GetIgnoreCost(), 200);
            scene.OnMenuOpened(party[2]);
            Step(1);
            scene.OnMenuChoiceMade(party[2], AbilityNamed(GemAwakeningScene.kNewAbility));
            FramesUntil(() => finished, 400);
            string log = LogCapture.Stop();
            Assert.IsTrue(finished, "the scene ends by itself");
            StringAssert.Contains(GemAwakeningScene.kSpawnError, log);
            StringAssert.Contains("GemAwakeningScene: absorbing " + GemAwakeningScene.kGemBossName, log);
            Assert.AreEqual(30, Gem(0).stats.values.currentHP, "revived and healed whole");
            Assert.AreEqual(1, Gem(0).abilities.FindAll(a => a == taught).Count, "learned from the level table");
            Assert.AreEqual(1, Gem(1).abilities.FindAll(a => a == taught).Count, "known already, not added again");
            Assert.IsTrue(Gem(1).IsTargetable());
            Assert.IsTrue(party[0].GetCombatant().IsTargetable());
            Assert.IsTrue(DamageCalculator.criticalsEnabled);
        }

        [Test]
        public void TestWithoutAnAllyAfterTheLeaderTheSceneGoesStraightToTheAbsorption()
        {
            StartWithGems();
            LogCapture.Start();
            bool done = Run(scene.Play(controller), () => false, 300);
            string log = LogCapture.Stop();
            Assert.IsTrue(done, "nothing waits for a tap or a menu");
            StringAssert.Contains(GemAwakeningScene.kNoAllyError, log);
            StringAssert.Contains("GemAwakeningScene: absorbing " + GemAwakeningScene.kGemBossName, log);
        }
    }
}
