using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace NorvoTests
{
    // The boss entrances: the quake event's frame shakes and quake count, the herald who never fights,
    // a frame wait that a stopped clip cannot hold forever, completion whatever the battle's outcome, and
    // the whole run of the other four entrances, each with a battle lost at its start.
    public class BossEntranceTests : EncounterFixture
    {
        CameraShaker shaker;

        [SetUp]
        public void MakeShaker()
        {
            shaker = Make("Camera").AddComponent<CameraShaker>();
            for (int milestone = 1; milestone <= 4; ++milestone)
                GameProgress.GetInstance().ClearMilestone(milestone, false);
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

        // An idle clip (the default) and an appear clip of that many test frames on the character.
        CharacterAnimation GiveClips(BattleCharacter character, int appearFrames)
        {
            AddClip(character.animation, BossEntranceEvent.kIdleClip, 4);
            return AddClip(character.animation, BossEntranceEvent.kAppearClip, appearFrames);
        }

        // The room has no party: the battle ends as lost, and the party leaves it as from the defeat screen.
        IEnumerator LoseAtOnce()
        {
            yield return controller.StartCoroutine(controller.EndBattle());
            yield return controller.StartCoroutine(controller.CleanUpBattle());
        }

        // Runs the entrance to its end, calling watch every frame; the enemies its battle started with.
        List<BattleCharacter> RunEntrance(BossEntranceEvent entrance, System.Action watch, int limit)
        {
            List<BattleCharacter> fought = null;
            System.Action started = () => {
                fought = new List<BattleCharacter>(controller.StartingEnemies);
                controller.StartCoroutine(LoseAtOnce());
            };
            controller.BattleStarted += started;
            bool done = false;
            entrance.StartCoroutine(Finish(entrance.Run(), () => done = true));
            FramesUntil(() => {
                watch();
                return done;
            }, limit);
            controller.BattleStarted -= started;
            Assert.IsTrue(done, "the entrance ends after its battle");
            Assert.IsNotNull(fought, "the battle started");
            Assert.AreNotEqual(BattleResult.Victory, controller.Result);
            return fought;
        }

        [Test]
        public void TestTheRumbleJoltsAtFrame55AndItsLostBattleStillCompletes()
        {
            RumbleBossEvent rumble = AddEvent<RumbleBossEvent>();
            rumble.Prepare();
            CharacterAnimation clip = GiveClips(rumble.boss, 70);
            int joltFrame = -1;
            float joltHeight = 0f;
            List<BattleCharacter> fought = RunEntrance(rumble, () => {
                if (joltFrame < 0 && shaker.damping == 0.96f)
                {
                    joltFrame = clip.currentFrame;
                    joltHeight = shaker.positionAmplitude.y;
                }
            }, 400);
            Assert.That(joltFrame, Is.InRange(RumbleBossEvent.kJoltFrame, RumbleBossEvent.kJoltFrame + 1));
            Assert.AreEqual(30f, joltHeight, 1e-3f, "the heavy jolt");
            CollectionAssert.AreEqual(new[] {rumble.boss}, fought);
            rumble.Complete();
            Assert.IsTrue(rumble.IsDone());
            Assert.IsTrue(GameProgress.GetInstance().HasMilestone(RumbleBossEvent.kMilestone));
        }

        [Test]
        public void TestTheMinionsBossRoarsAt36SettlesAt84AndFightsWithItsMinions()
        {
            BossWithMinionsEvent minions = AddEvent<BossWithMinionsEvent>();
            minions.minionSpawns.Add(Spawn(new Vector3(150f, 20f, 0f)));
            minions.minionSpawns.Add(Spawn(new Vector3(150f, -20f, 0f)));
            minions.Prepare();
            Assert.AreEqual(300f, minions.boss.transform.position.x, 1e-3f, "it slides in from 200 beside its spawn");
            CharacterAnimation clip = GiveClips(minions.boss, 100);
            int roarFrame = -1, settleFrame = -1;
            bool minionsShown = false;
            controller.BattleStarted += () => minionsShown = minions.minions.TrueForAll(m => m.gameObject.activeSelf);
            List<BattleCharacter> fought = RunEntrance(minions, () => {
                if (roarFrame < 0 && shaker.IsShaking() && shaker.positionAmplitude.y == 4f)
                    roarFrame = clip.currentFrame;
                if (settleFrame < 0 && shaker.damping == 0.85f)
                    settleFrame = clip.currentFrame;
            }, 600);
            Assert.That(roarFrame, Is.InRange(BossEntranceEvent.kRoarFrame, BossEntranceEvent.kRoarFrame + 1));
            Assert.That(settleFrame, Is.InRange(BossEntranceEvent.kSettleFrame, BossEntranceEvent.kSettleFrame + 1));
            Assert.AreEqual(100f, minions.boss.transform.position.x, 1e-3f, "it stands at its spawn");
            CollectionAssert.AreEqual(new[] {minions.boss, minions.minions[0], minions.minions[1]}, fought);
            Assert.IsTrue(minionsShown, "every minion faded in before the battle");
            minions.Complete();
            Assert.IsTrue(GameProgress.GetInstance().HasMilestone(BossWithMinionsEvent.kMilestone));
        }

        [Test]
        public void TestTheHeraldLeavesBeforeTheBattleAndOnlyTheFoeFights()
        {
            HeraldedBossEvent heralded = AddEvent<HeraldedBossEvent>();
            heralded.foeSpawn = Spawn(new Vector3(300f, 0f, 0f));
            heralded.Prepare();
            GiveClips(heralded.herald, 90);
            BattleCharacter herald = heralded.herald;
            bool foeShown = false;
            controller.BattleStarted += () => foeShown = heralded.foe.gameObject.activeSelf;
            List<BattleCharacter> fought = RunEntrance(heralded, () => {}, 600);
            CollectionAssert.AreEqual(new[] {heralded.foe}, fought);
            Assert.IsTrue(foeShown, "the foe faded in before the battle");
            Assert.IsFalse(herald.gameObject.activeSelf, "the herald went back to the pool");
            heralded.Complete();
            Assert.IsTrue(heralded.IsDone());
        }

        // A two-part boss under one group object, in the pool under the spawn point's prefab name.
        CharacterSpawnPoint TwoPartBossSpawn()
        {
            GameObject group = Make("TwoPartBoss");
            group.SetActive(false);
            BattleCharacterGroup parts = group.AddComponent<BattleCharacterGroup>();
            CompanionBC head = BuildCharacter<CompanionBC>("Head", true, 50);
            MultiPartEnemyBC tail = BuildCharacter<MultiPartEnemyBC>("Tail", true, 50);
            tail.companion = head;
            foreach (BattleCharacter character in new BattleCharacter[] {head, tail})
            {
                character.transform.SetParent(group.transform, false);
                parts.characters.Add(character);
            }
            pool.Preload(group, 1);
            CharacterSpawnPoint point = Spawn(new Vector3(100f, 0f, 0f));
            point.prefab = group;
            return point;
        }

        [Test]
        public void TestTheRisingBossZoomsOnItsRiseFightsWithBothPartsAndCompletesWithTheAchievement()
        {
            CameraRig rig = Make("Rig").AddComponent<CameraRig>();
            RisingBossEvent rising = AddEvent<RisingBossEvent>();
            rising.bossSpawn = TwoPartBossSpawn();
            rising.Init(null, null);
            rising.shaker = shaker;
            Assert.AreSame(rig, rising.world);
            rising.Prepare();
            Assert.AreEqual(400f, rising.bossObject.transform.position.x, 1e-3f, "it rises from 300 beside its spawn");
            Assert.AreSame(rising.bossObject.characters[0], rising.companionPart, "its first part is the companion");
            CharacterAnimation clip = GiveClips(rising.companionPart, 80);
            PlayerPrefs.DeleteKey(RisingBossEvent.kAchievement);
            float mostZoom = 1f;
            int openEndedFrame = -1;
            List<BattleCharacter> fought = RunEntrance(rising, () => {
                mostZoom = Mathf.Max(mostZoom, rig.GetZoom());
                if (openEndedFrame < 0 && shaker.IsShaking() && clip.currentFrame >= rising.riseFrame)
                    openEndedFrame = clip.currentFrame;
            }, 800);
            Assert.AreEqual(rising.zoom, mostZoom, 1e-3f, "the camera zooms on the rise");
            Assert.AreEqual(1f, rig.GetZoom(), 1e-3f, "and back");
            Assert.That(openEndedFrame, Is.InRange(rising.riseFrame, rising.riseFrame + 1));
            BattleCharacterGroup boss = rising.bossObject;
            CollectionAssert.AreEqual(boss.characters, fought);
            rising.Complete();
            Step(1);
            Assert.IsTrue(GameProgress.GetInstance().HasMilestone(RisingBossEvent.kMilestone));
            Assert.IsTrue(Persistence.Social.SocialSystem.IsAchievementUnlocked(RisingBossEvent.kAchievement));
            Assert.IsNull(rising.bossObject);
            Assert.IsFalse(boss.gameObject.activeSelf, "the boss went back to the pool");
            PlayerPrefs.DeleteKey(RisingBossEvent.kAchievement);
        }
    }
}
