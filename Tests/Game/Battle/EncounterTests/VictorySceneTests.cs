using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    // The victory scenes of boss battles: which boss is absorbed, the achievement's counter check, and the
    // ending that forbids pausing around its movie and starts the game again from its first level.
    public class VictorySceneTests : EncounterFixture
    {
        List<PlayerCharacter> party;

        [SetUp]
        public void MakeSides() { party = MakeParty(2); }

        void StartWith(params BattleCharacter[] enemies)
        {
            controller.StartBattle(party, new BattleSetup {enemies = new List<BattleCharacter>(enemies)}, null, null, false);
        }

        bool RunScene(IEnumerator scene, int limit)
        {
            bool done = false;
            controller.StartCoroutine(Finish(scene, () => done = true));
            FramesUntil(() => done, limit);
            return done;
        }

        static IEnumerator Finish(IEnumerator routine, System.Action finished)
        {
            while (routine.MoveNext())
                yield return routine.Current;
            finished();
        }

        [Test]
        public void TestTheFirstBossInRosterOrderIsAbsorbed()
        {
            BattleCharacter plain = BuildCharacter<BattleCharacter>("Plain", true, 20);
            ChromaBC first = BuildCharacter<ChromaBC>("FirstBoss", true, 100);
            ChromaBC second = BuildCharacter<ChromaBC>("SecondBoss", true, 100);
            StartWith(plain, first, second);
            var removed = new List<BattleCharacter>();
            first.Removed += c => removed.Add(c);
            second.Removed += c => removed.Add(c);
            var scene = Make("Scene").AddComponent<AbsorbScene>();
            LogCapture.Start();
            Assert.IsTrue(RunScene(scene.Play(controller), 200), "the scene ends by itself");
            string log = LogCapture.Stop();
            StringAssert.Contains("absorbing FirstBoss", log);
            StringAssert.DoesNotContain("SecondBoss", log);
            CollectionAssert.AreEqual(new[] {first}, removed, "only the absorbed boss left the battle");
        }

        [Test]
        public void TestWithoutItsBossTheAbsorptionEndsAtOnce()
        {
            BattleCharacter plain = BuildCharacter<BattleCharacter>("Plain", true, 20);
            StartWith(plain);
            LogCapture.Start();
            IEnumerator scene = Make("Scene").AddComponent<AbsorbSceneThreeParts>().Play(controller);
            Assert.IsFalse(scene.MoveNext());
            StringAssert.Contains("no TriadBC", LogCapture.Stop());
            Assert.IsTrue(plain.gameObject.activeSelf);
        }

        // Every counter at least 1 unlocks the achievement; one at 0 does not; an empty table does.
        [TestCase(new int[0], true)]
        [TestCase(new[] {1, 3}, true)]
        [TestCase(new[] {2, 0}, false)]
        [TestCase(new[] {0, 5}, false)]
        public void TestTheAchievementNeedsEveryCounter(int[] counts, bool unlocked)
        {
            var table = new Dictionary<Character, int>();
            Character[] keys = {Character.Sage, Character.Warden};
            for (int i = 0; i < counts.Length; i++)
                table[keys[i]] = counts[i];
            Assert.AreEqual(unlocked, AbsorbSceneAchievement.EveryCountReached(table));
        }

        class RecordingEnding : EndingScene
        {
            public bool? pauseAllowedDuringMovie;
            public int loads;

            protected override void PlayMovie() { pauseAllowedDuringMovie = PauseState.GetInstance().IsPauseAllowed(); }
            protected override void LoadFirstLevel() { loads++; }
        }

        [Test]
        public void TestTheEndingForbidsPausingAroundTheMovieAndLoadsTheFirstLevel()
        {
            BattleCharacter last = BuildCharacter<BattleCharacter>(EndingScene.kLastBossName, true, 100);
            StartWith(BuildCharacter<BattleCharacter>("Other", true, 20), last);
            GameProgress.endingSeen = false;
            PauseState.GetInstance().SetPauseAllowed(true);
            var ending = Make("Ending").AddComponent<RecordingEnding>();
            Assert.IsEmpty(ending.levelsToAdd);
            Assert.IsTrue(RunScene(ending.Play(controller), 200));
            Assert.AreSame(last, ending.boss);
            Assert.AreEqual(false, ending.pauseAllowedDuringMovie);
            Assert.IsTrue(PauseState.GetInstance().IsPauseAllowed(), "pausing is allowed again");
            Assert.IsTrue(GameProgress.endingSeen);
            Assert.AreEqual(1, ending.loads);
            GameProgress.endingSeen = false;
        }
    }
}
