using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The rules of the battle's opening and closing phases: the formation, the experience split and the
    // line-up, and the timing of a defeat and an escape.
    public class EndPhaseTests : EncounterFixture
    {
        [TestCase(10, new[] {3, 1}, new[] {10, 7})] // shared 7; portions 3 and 1 cut to 0
        [TestCase(10, new[] {0, 0}, new[] {9, 8})] // nobody acted: the rest goes evenly, cut to add up
        [TestCase(7, new[] {2}, new[] {7})]
        [TestCase(13, new[] {1, 1, 1}, new[] {11, 11, 9})] // portions 2, 2, 2 cut to add up to the rest 4
        public void TestExperienceSplit(int earned, int[] actions, int[] expected)
        {
            CollectionAssert.AreEqual(expected, VictoryState.SplitExperience(earned, 0.75f, actions));
        }

        [Test]
        public void TestThreeWinnersLineUpAroundTheAnchorRisingByTwo()
        {
            List<Vector3> places = VictoryState.LineUp(new Vector3(100f, 50f, 0f), 3);
            float[] xs = {28f, 100f, 172f};
            float[] ys = {25f, 27f, 29f};
            for (int i = 0; i < 3; i++)
            {
                Assert.AreEqual(xs[i], places[i].x, 1e-4f);
                Assert.AreEqual(ys[i], places[i].y, 1e-4f);
            }
        }

        // Layout 2 stands the party on the left, 4 mirrors the offsets, anything else stands it right.
        [TestCase(2, -180f, 30f)]
        [TestCase(4, 180f, -30f)]
        [TestCase(1, 180f, 30f)]
        public void TestFormationByLayout(int layout, float leaderX, float memberOffsetX)
        {
            var offsets = new List<Vector3> {new Vector3(30f, 10f, 0f)};
            List<Vector3> places = IntroState.Formation(Vector3.zero, layout, offsets, 3);
            Assert.AreEqual(leaderX, places[0].x, 1e-4f);
            Assert.AreEqual(-45f, places[0].y, 1e-4f);
            Assert.AreEqual(leaderX + memberOffsetX, places[1].x, 1e-4f);
            Assert.AreEqual(places[0], places[2], "a member without an offset stands at the base");
        }

        [Test]
        public void TestShortFormationIsLoggedAndTheIntroGoesOn()
        {
            List<PlayerCharacter> party = MakeParty(3);
            controller.partyFormation = new List<Vector3>();
            controller.StartBattle(party, new BattleSetup {enemies = new List<BattleCharacter> {SpawnEnemy()}}, null,
                                   null, false);
            LogCapture.Start();
            controller.StartCoroutine(controller.RunBattle());
            Step(80);
            string log = LogCapture.Stop();
            StringAssert.Contains("the formation holds 0 offsets for 3 members", log);
            StringAssert.Contains("no banner BattleStartBanner", log);
            Assert.AreNotEqual(BattleState.Intro, controller.CurrentState, "the intro went on to the round");
        }

        [Test]
        public void TestPartyAlreadyInPlacePlaysNoReadyButEnemiesStillEnter()
        {
            List<PlayerCharacter> party = MakeParty(2);
            foreach (PlayerCharacter member in party)
                member.combatant.inPlace = true;
            BattleCharacter enemy = SpawnEnemy();
            controller.StartBattle(party, new BattleSetup {enemies = new List<BattleCharacter> {enemy}}, null, null, false);
            controller.StartCoroutine(controller.RunBattle());
            Step(60);
            var intro = (IntroState)controller.GetActivePhase(BattleState.Intro);
            Assert.IsFalse(intro.PartyEntered);
            Assert.IsTrue(enemy.inPlace, "the enemy played its entrance");
        }

        // An enemy on stage stands in the battle stance, so that its kind's stance idle is the one it shows:
        // a toggling enemy's toggled idle, and the standard stance idle again once it leaves the toggle.
        [Test]
        public void TestEnemiesTakeTheBattleStanceOnStageAndShowTheirKindsIdles()
        {
            List<PlayerCharacter> party = MakeParty(1);
            ToggleBC enemy = BuildCharacter<ToggleBC>("Shade", true, 20);
            foreach (string name in new[] {"Idle", "BattleIdle", "ToggledIdle"})
                AddClip(enemy.animation, name, 4);
            controller.StartBattle(party, new BattleSetup {enemies = new List<BattleCharacter> {enemy}}, null, null, false);
            controller.StartCoroutine(controller.RunBattle());
            Step(80);
            Assert.IsTrue(enemy.inBattleStance, "the enemy took the battle stance after its entrance");
            enemy.SetToggled(true);
            Assert.AreEqual("ToggledIdle", enemy.animation.DefaultClip.name);
            enemy.SetToggled(false);
            Assert.AreEqual("BattleIdle", enemy.animation.DefaultClip.name);
        }

        [Test]
        public void TestVictoryLeavesTheKnockedOutMemberOutOfTheShareAndTheLine()
        {
            List<PlayerCharacter> party = MakeParty(3);
            BattleCharacter fallen = party[2].combatant;
            fallen.combatFlags.knockedOut = true;
            fallen.transform.position = new Vector3(500f, 500f, 0f);
            controller.StartBattle(party, new BattleSetup(), null, null, false);
            controller.SetState(BattleState.Victory, null);
            Step(120);
            var victory = (VictoryState)controller.GetActivePhase(BattleState.Victory);
            CollectionAssert.AreEquivalent(new[] {Flow.Character.Hero, Flow.Character.Sage}, victory.Shares.Keys);
            Assert.AreEqual(new Vector3(500f, 500f, 0f), fallen.transform.position);
        }

        // A member of three levels (the second from 29 experience), with the victory's experience bar (its
        // count sound a second long), gain text and level-up effect (a timeline of 45 frames) in the pool.
        PlayerCharacter MemberWithLevelsAndVictoryPieces()
        {
            PlayerCharacter member = MakeParty(1)[0];
            var table = ScriptableObject.CreateInstance<LevelTable>();
            table.levels = new List<LevelData> {new LevelData {level = 1, xpStart = 0, xpEnd = 29},
                                                new LevelData {level = 2, xpStart = 29, xpEnd = 52},
                                                new LevelData {level = 3, xpStart = 52, xpEnd = 80}};
            member.characterLevel = member.gameObject.AddComponent<CharacterLevel>();
            member.characterLevel.table = table;
            member.characterLevel.Setup();
            GameObject bar = Make(VictoryState.kExperienceBarPrefab);
            bar.SetActive(false);
            bar.AddComponent<Flow.XPBar>();
            bar.AddComponent<AudioSource>().clip = AudioClip.Create("Count", 44100, 1, 44100, false, false);
            pool.Preload(bar, 1);
            GameObject gain = Make(VictoryState.kGainTextPrefab);
            gain.SetActive(false);
            gain.AddComponent<SpriteToolkit.sp2dTextMesh>();
            pool.Preload(gain, 1);
            GameObject effect = Make(LevelUpGlow.kEffectPrefab);
            effect.SetActive(false);
            AddClip(effect.AddComponent<TimelineAnimation.CompAnimationController>(), "Glow", 45);
            pool.Preload(effect, 1);
            return member;
        }

        // The gain counts up over the count sound, not at once: halfway the member has about half of it,
        // and the level is gained on the way, where the level-up effect shows; the bar goes back to the
        // pool a second after the count. The multiplier raises the amount, rounding up.
        [Test]
        public void TestGainedExperienceCountsUpOverTheCountSoundAndGainsTheLevelOnTheWay()
        {
            PlayerCharacter member = MemberWithLevelsAndVictoryPieces();
            member.characterLevel.xpMultiplier = 1.25f;
            controller.StartBattle(new List<PlayerCharacter> {member}, new BattleSetup(), null, null, false);
            var victory = new GainOnlyVictory();
            victory.Enter(controller, null);
            var levels = new List<int>();
            member.characterLevel.LevelGained += (character, reached) => levels.Add(reached);
            controller.StartCoroutine(victory.GainExperience(member, 40));
            Step(1);
            var gain = FindActive<SpriteToolkit.sp2dTextMesh>();
            Assert.AreEqual("+50XP", gain.GetText(), "40 x 1.25, with the prefix and the suffix");
            var bar = FindActive<Flow.XPBar>();
            Assert.IsNotNull(bar, "the bar is out of the pool");
            Assert.AreEqual(44f, bar.Width);
            Assert.AreEqual(member.characterLevel, bar.Target);
            Step(9); // half of the second
            Assert.That(member.characterLevel.progress.xp, Is.InRange(20, 30), "counting, not all at once");
            Assert.AreEqual(1, member.characterLevel.progress.level);
            bool effectShown = false;
            for (int frame = 0; frame < 12; frame++)
            {
                Step(1);
                effectShown |= FindActive<Transform>(LevelUpGlow.kEffectPrefab);
            }
            Assert.AreEqual(50, member.characterLevel.progress.xp);
            CollectionAssert.AreEqual(new[] {2}, levels);
            Assert.IsTrue(effectShown, "the level-up effect shows");
            Step(22);
            Assert.IsFalse(bar.gameObject.activeSelf, "back in the pool a second after the count");
        }

        // The victory without its own routine, so a test runs one of its steps alone.
        class GainOnlyVictory : VictoryState
        {
            public override System.Collections.IEnumerator VictoryRoutine() { yield break; }
        }

        static T FindActive<T>() where T : Component
        {
            foreach (T found in Object.FindObjectsOfType<T>())
                if (found.gameObject.activeInHierarchy)
                    return found;
            return null;
        }

        static bool FindActive<T>(string name) where T : Component
        {
            foreach (T found in Object.FindObjectsOfType<T>())
                if (found.gameObject.activeInHierarchy && found.name.StartsWith(name))
                    return true;
            return false;
        }

        [Test]
        public void TestDefeatScreenShowsTwoSecondsAfterEntry()
        {
            GameObject screen = Make(DefeatScreen.kPrefab);
            screen.SetActive(false);
            screen.AddComponent<DefeatScreen>();
            pool.Preload(screen, 1);
            int shownAt = -1;
            int frame = 0;
            System.Action<DefeatScreen> onShown = shown => shownAt = frame;
            DefeatScreen.Shown += onShown;
            try
            {
                controller.StartBattle(MakeParty(1), new BattleSetup(), null, null, false);
                controller.SetState(BattleState.Defeat, null);
                for (frame = 1; frame <= 60 && shownAt < 0; frame++)
                    Step(1);
            }
            finally
            {
                DefeatScreen.Shown -= onShown;
            }
            Assert.AreEqual(40, shownAt, "2.0 s at 0.05 s a frame");
        }

        [Test]
        public void TestEscapeFadesOutBeforeTheWrapUpAndResetsOnlyStandingMembers()
        {
            List<PlayerCharacter> party = MakeParty(3);
            foreach (PlayerCharacter member in party)
                member.combatant.inPlace = true;
            party[2].combatant.combatFlags.knockedOut = true;
            controller.StartBattle(party, new BattleSetup(), null, null, false);
            int finishedAt = -1;
            int frame = 0;
            controller.BattleFinished += () => finishedAt = frame;
            controller.SetState(BattleState.Escape, null);
            for (frame = 1; frame <= 30; frame++)
                Step(1);
            Assert.AreEqual(-1, finishedAt, "no wrap-up during the 1.5 s fade out");
            Assert.IsTrue(party[1].combatant.inPlace);
            for (; frame <= 35 && finishedAt < 0; frame++)
                Step(1);
            // 30 frames of fade, then the clean-up's own frame or two.
            Assert.That(finishedAt, Is.InRange(31, 32), "the wrap-up starts when the fade out ends");
            Assert.IsFalse(party[0].combatant.inPlace);
            Assert.IsFalse(party[1].combatant.inPlace, "a standing member enters again next battle");
            Assert.IsTrue(party[2].combatant.inPlace, "a knocked-out member keeps its flag");
        }
    }
}
