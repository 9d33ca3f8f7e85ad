using System.Collections;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace NorvoTests
{
    // The boss entrances: the quake event's frame shakes and quake count, the herald who never fights,
    // a frame wait that a stopped clip cannot hold forever, and completion whatever the battle's outcome.
    public class BossEntranceTests : EncounterFixture
    {
        CameraShaker shaker;

        [SetUp]
        public void MakeShaker()
        {
            shaker = Make("Camera").AddComponent<CameraShaker>();
            GameProgress.GetInstance().ClearMilestone(QuakeBossEvent.kMilestone, false);
        }

        T AddEvent<T>() where T : BossEntranceEvent
        {
            GameObject holder = Make(typeof(T).Name);
            holder.SetActive(false);
            T entrance = holder.AddComponent<T>();
            entrance.bossSpawn = Spawn(new Vector3(100f, 0f, 0f));
            holder.SetActive(true);
            entrance.Init(null, null);
            entrance.shaker = shaker;
            return entrance;
        }

        CharacterSpawnPoint Spawn(Vector3 place)
        {
            CharacterSpawnPoint point = Make("Spawn").AddComponent<CharacterSpawnPoint>();
            point.prefab = pool.GetPrefab(kEnemyPrefab);
            point.transform.position = place;
            return point;
        }

        // 25 is a listed shake frame, 200 the roar's, 26 neither.
        [TestCase(25, true, 0f, 4f, 1.0f)]
        [TestCase(200, true, 0f, 10f, 0.97f)]
        [TestCase(26, false, 0f, 0f, 1.0f)]
        public void TestTheQuakeBossFramesShakeTheCamera(int frame, bool shakes, float x, float y, float damping)
        {
            QuakeBossEvent quake = AddEvent<QuakeBossEvent>();
            quake.OnBossFrame(frame);
            Assert.AreEqual(shakes, shaker.IsShaking());
            Assert.AreEqual(y, shaker.positionAmplitude.y, 1e-4f);
            Assert.AreEqual(x, shaker.positionAmplitude.x, 1e-4f);
            Assert.AreEqual(damping, shaker.damping, 1e-4f);
            if (frame == 25)
                Assert.AreEqual(QuakeBossEvent.kQuakeSeconds, shaker.duration, 1e-4f, "a timed quake");
        }

        // quakeCount quakes 1.25 s apart, then one more and 0.2083 s.
        [TestCase(0, 5)]
        [TestCase(2, 55)]
        public void TestTheQuakesLastTheirCountAndOneMore(int count, int frames)
        {
            QuakeBossEvent quake = AddEvent<QuakeBossEvent>();
            quake.quakeCount = count;
            bool done = false;
            quake.StartCoroutine(Finish(quake.Quakes(), () => done = true));
            Assert.IsTrue(shaker.IsShaking(), "the first quake at once");
            int taken = FramesUntil(() => done, 100);
            Assert.That(taken, Is.InRange(frames - 1, frames + 2), "frames of 0.05 s until the quakes end");
        }

        static IEnumerator Finish(IEnumerator routine, System.Action finished)
        {
            while (routine.MoveNext())
                yield return routine.Current;
            finished();
        }

        [Test]
        public void TestTheHeraldNeverFights()
        {
            HeraldedBossEvent heralded = AddEvent<HeraldedBossEvent>();
            heralded.foeSpawn = Spawn(new Vector3(300f, 0f, 0f));
            heralded.Prepare();
            Assert.IsNotNull(heralded.herald);
            CollectionAssert.AreEqual(new[] {heralded.foe}, heralded.encounter.enemies);
            Assert.AreEqual(300f, heralded.herald.transform.position.x, 1e-3f, "the herald waits 200 beside its spawn");
            Assert.IsFalse(heralded.herald.gameObject.activeSelf, "hidden until its entrance");
        }

        [Test]
        public void TestALostBattleStillMarksTheEntranceDone()
        {
            QuakeBossEvent quake = AddEvent<QuakeBossEvent>();
            quake.Prepare();
            Assert.AreNotEqual(BattleResult.Victory, controller.Result);
            quake.Complete();
            Assert.IsTrue(quake.IsDone());
            Assert.IsTrue(GameProgress.GetInstance().HasMilestone(QuakeBossEvent.kMilestone));
        }

        // A clip that stops before the waited frame ends the wait, with a warning, instead of holding the room.
        [Test]
        public void TestAFrameWaitEndsWhenTheClipStopsEarly()
        {
            BattleCharacter boss = SpawnEnemy();
            AddClip(boss.animation, BossEntranceEvent.kIdleClip, 4); // the default, played after the appear clip
            CharacterAnimation clip = AddClip(boss.animation, BossEntranceEvent.kAppearClip, 10);
            boss.animation.Play(BossEntranceEvent.kAppearClip, true, true, false);
            bool done = false;
            LogCapture.Start();
            boss.StartCoroutine(Finish(BossEntranceEvent.WaitForFrame(clip, 55), () => done = true));
            int frames = FramesUntil(() => done, 40);
            string log = LogCapture.Stop();
            Assert.LessOrEqual(frames, 12, "ends when the clip ends");
            StringAssert.Contains(BossEntranceEvent.kFrameWarning + 55, log);
        }

        [Test]
        public void TestAFrameWaitEndsAtItsFrame()
        {
            BattleCharacter boss = SpawnEnemy();
            AddClip(boss.animation, BossEntranceEvent.kIdleClip, 4);
            CharacterAnimation clip = AddClip(boss.animation, BossEntranceEvent.kAppearClip, 20);
            boss.animation.Play(BossEntranceEvent.kAppearClip, true, true, false);
            bool done = false;
            boss.StartCoroutine(Finish(BossEntranceEvent.WaitForFrame(clip, 5), () => done = true));
            FramesUntil(() => done, 40);
            Assert.IsTrue(clip.IsPlaying, "ended while the clip still plays");
            Assert.GreaterOrEqual(clip.currentFrame, 5);
        }
    }
}
