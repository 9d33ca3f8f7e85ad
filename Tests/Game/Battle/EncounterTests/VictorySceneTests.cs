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

        // The boss felled by the battle's last blow is still in its defeat when the scene starts: it stays on
        // the stage for its motes and its exit, leaves the battle once, and the scene does not wait on the
        // looping idle it keeps in the pool.
        [Test]
        public void TestABossFellByTheLastBlowIsAbsorbedAndTheSceneEnds()
        {
            ChromaBC prefab = BuildCharacter<ChromaBC>("FallenBoss", true, 100);
            AddClip(prefab.animation, "Idle", 4).loop = true;
            AddClip(prefab.animation, "Defeat", 40);
            prefab.gameObject.SetActive(false);
            pool.Preload(prefab.gameObject, 1);
            var boss = pool.Spawn("FallenBoss", false, Vector3.zero, true).GetComponent<ChromaBC>();
            StartWith(boss);
            int removed = 0;
            boss.Removed += c => removed++;
            boss.stats.values.currentHP = 0;
            boss.Defeat();
            Step(2);
            var scene = Make("Scene").AddComponent<AbsorbScene>();
            IEnumerator play = scene.Play(controller);
            Assert.IsTrue(play.MoveNext(), "the scene waits after stopping the boss");
            Step(50); // past the defeat's fade, after which a finished defeat would take the boss away
            Assert.IsTrue(boss.gameObject.activeSelf, "the boss stays on the stage until its exit");
            Assert.AreEqual(0, removed);
            Assert.IsTrue(RunScene(Rest(play), 400), "the scene ends by itself");
            Assert.AreEqual(1, removed, "the boss left the battle once");
            Assert.IsFalse(boss.gameObject.activeSelf);
        }

        // The three-part boss's body falls with a part still standing: that part's knock-out, within the first
        // step of the body's defeat, wins the battle. The body stays on the stage for its absorption, then
        // leaves the battle once and takes its whole group back to the pool.
        [Test]
        public void TestTheThreePartBossStaysForItsAbsorptionAndLeavesWithItsGroup()
        {
            GameObject prefab = Make("TriadGroup");
            prefab.SetActive(false);
            TriadBC body = BuildCharacter<TriadBC>("TriadBody", true, 100);
            AddClip(body.animation, "Idle", 4).loop = true;
            AddClip(body.animation, KindClips.StandardDefeat, 40);
            body.transform.SetParent(prefab.transform, false);
            LayeredBC head = BuildCharacter<LayeredBC>("TriadHead", true, 10);
            head.owner = body;
            head.transform.SetParent(prefab.transform, false);
            body.partA = head;
            pool.Preload(prefab, 1);
            GameObject group = pool.Spawn("TriadGroup", false, Vector3.zero, true);
            body = group.GetComponentInChildren<TriadBC>();
            StartWith(body, body.partA);
            var scene = Make("Scene").AddComponent<AbsorbSceneThreeParts>();
            bool done = false;
            // The controller wins the battle at the last enemy's knock-out and starts the scene there.
            body.partA.Defeated += c => controller.StartCoroutine(Finish(scene.Play(controller), () => done = true));
            int removed = 0;
            body.Removed += c => removed++;
            LogCapture.Start();
            body.stats.values.currentHP = 0;
            body.Defeat();
            body.PlayDefeat();
            Step(10); // the scene has stopped the defeat's clip, whose end would take the group away
            Assert.IsTrue(body.gameObject.activeInHierarchy, "the body stays on the stage for its absorption");
            Assert.AreEqual(0, removed);
            FramesUntil(() => done, 400);
            Assert.IsTrue(done, "the scene ends by itself");
            StringAssert.Contains("absorbing TriadBody", LogCapture.Stop());
            Assert.AreEqual(1, removed, "the body left the battle once");
            Assert.IsFalse(group.activeSelf, "the group went back to the pool");
            Assert.AreSame(group, pool.Spawn("TriadGroup", false, Vector3.zero, true), "and the pool hands it out again");
        }

        // A part still charged when the body falls gives its glow back to the pool with the absorption.
        [Test]
        public void TestTheAbsorptionGivesAChargedPartsGlowBackToThePool()
        {
            GameObject glowPrefab = Make(KindClips.kChargeEffectPrefab);
            glowPrefab.SetActive(false);
            glowPrefab.AddComponent<Animator>();
            pool.Preload(glowPrefab, 1);
            TriadBC body = BuildCharacter<TriadBC>("TriadBody", true, 100);
            LayeredBC tail = BuildCharacter<LayeredBC>("TriadTail", true, 10);
            tail.owner = body;
            body.partC = tail;
            GameObject glow = pool.Spawn(KindClips.kChargeEffectPrefab, false, Vector3.zero, true);
            tail.chargeEffect = glow.GetComponent<Animator>();
            tail.state = 1;
            StartWith(body, tail);
            Assert.IsTrue(RunScene(Make("Scene").AddComponent<AbsorbSceneThreeParts>().Play(controller), 400),
                          "the scene ends by itself");
            Assert.IsNull(tail.chargeEffect);
            Assert.IsTrue(pool.IsPooled(glow), "the glow is back in its pool, not only hidden");
            Assert.AreSame(glow, pool.Spawn(KindClips.kChargeEffectPrefab, true, Vector3.zero, false));
        }

        static IEnumerator Rest(IEnumerator started)
        {
            yield return started.Current;
            while (started.MoveNext())
                yield return started.Current;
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
