using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // The enemies' thrown and shot objects: the window closes as each object arrives, a tap in it
    // blocks, and each move leaves its clips, camera and pooled pieces as it found them.
    [TestFixture]
    public class VolleyAndThrowTests : ActionFixture
    {
        BattleCharacter hero;
        CameraRig rig;
        readonly List<string> played = new List<string>();

        [SetUp]
        public void MakeHero()
        {
            hero = MakeFighter("Hero", false);
            rig = Make("Rig").AddComponent<CameraRig>();
            played.Clear();
            GameObject boxPrefab = Make(DialogueBox.kPrefabName);
            boxPrefab.SetActive(false);
            boxPrefab.AddComponent<DialogueBox>();
            pool.Preload(boxPrefab, 3);
        }

        T Enemy<T>(string name) where T : BattleCharacter
        {
            T enemy = BuildCharacter<T>(name, true, 100);
            enemy.stats.values.attack = 10;
            enemy.transform.position = new Vector3(200f, 0f, 0f);
            AddClip(enemy.animation, "Idle", 10);
            enemy.animation.ClipStarted += c => played.Add(c.CurrentClip.name);
            return enemy;
        }

        void AnimatedPrefab(string name, int frames, int count)
        {
            GameObject prefab = Make(name);
            prefab.SetActive(false);
            CharacterAnimation clip = prefab.AddComponent<CharacterAnimation>();
            clip.timelineAsset = Timeline(frames, kFrame);
            clip.playOnStart = false;
            clip.loop = false;
            pool.Preload(prefab, count);
        }

        static int ShownLines()
        {
            int n = 0;
            foreach (DialogueBox box in Object.FindObjectsOfType<DialogueBox>())
                if (box.gameObject.activeSelf)
                    ++n;
            return n;
        }

        // Runs the move for frames frames, tapping in the windows whose numbers (from 0) are listed;
        // answers the number of windows that opened.
        int RunTapping(BattleAction action, int frames, params int[] tapWindows)
        {
            var taps = new List<int>(tapWindows);
            int windows = 0;
            bool wasOpen = false;
            Play(action);
            for (int i = 0; i < frames; ++i)
            {
                bool open = action.IsWindowOpen();
                if (open && !wasOpen)
                {
                    ++windows;
                    if (taps.Contains(windows - 1))
                    {
                        wasOpen = false;
                        Tap();
                        continue;
                    }
                }
                wasOpen = open;
                Step(1);
            }
            return windows;
        }

        [Test]
        public void TestVolleyWithNothingToThrowStillMovesTheCameraAndPlaysItsClip()
        {
            var stance = Enemy<StanceBC>("Stance");
            AddClip(stance.animation, StanceVolleyAction.kThrowClip, 20);
            rig.SetBasePosition(new Vector3(5f, 6f, 0f));
            var volley = BeginAction<StanceVolleyAction>(stance, hero);
            Step(10);
            Play(volley);
            Step(33);
            Assert.AreEqual(new Vector3(5f, 56f, 0f), rig.GetBasePosition(), "raised by 50 after 1.6 s");
            Assert.AreEqual(0.8f, rig.GetZoom(), 1e-4f);
            bool windowSeen = false;
            for (int i = 0; i < 80; ++i)
            {
                Step(1);
                windowSeen |= volley.IsWindowOpen();
            }
            Assert.IsFalse(windowSeen);
            Assert.AreEqual(0f, volley.GetCueTime(), "nothing thrown, no cue");
            CollectionAssert.Contains(played, StanceVolleyAction.kThrowClip);
            Assert.AreEqual("Idle", stance.animation.CurrentClip.name);
            Assert.AreEqual(new Vector3(5f, 6f, 0f), rig.GetBasePosition(), "the camera is back");
            Assert.AreEqual(1f, rig.GetZoom(), 1e-5f);
            Assert.AreEqual(100, hero.stats.values.currentHP);
        }

        [Test]
        public void TestVolleyThrowsEachObjectBehindItsOwnWindow()
        {
            var stance = Enemy<StanceBC>("Stance");
            AddClip(stance.animation, StanceVolleyAction.kThrowClip, 20);
            foreach (string prefab in StanceVolleyAction.kThrownPrefabs)
                AnimatedPrefab(prefab, 10, 3);
            var volley = Make("Volley").AddComponent<StanceVolleyAction>();
            volley.throwCount = 3;
            volley.Begin(stance, new List<BattleCharacter> {hero}, controller, null);
            Assert.AreEqual(3, volley.GetThrownCount());
            Step(10);
            int hp = hero.stats.values.currentHP;
            int windows = RunTapping(volley, 200, 1);
            Assert.AreEqual(3, windows, "one window per object");
            Assert.AreEqual(1, volley.GetBlocks(), "only the tapped one was blocked");
            Assert.Less(hero.stats.values.currentHP, hp);
            volley.Finish();
            Assert.AreEqual(0, volley.GetThrownCount(), "the objects are back in the pool");
        }

        // A tap just after a blow shows one too-late line, whether the window's grace time or the move's
        // own watch sees it.
        [TestCase(2)]
        [TestCase(4)]
        public void TestTapJustAfterAVolleyBlowShowsOneTooLateLine(int framesAfter)
        {
            var stance = Enemy<StanceBC>("Stance");
            AddClip(stance.animation, StanceVolleyAction.kThrowClip, 20);
            foreach (string prefab in StanceVolleyAction.kThrownPrefabs)
                AnimatedPrefab(prefab, 10, 1);
            var volley = Make("Volley").AddComponent<StanceVolleyAction>();
            volley.throwCount = 1;
            volley.Begin(stance, new List<BattleCharacter> {hero}, controller, null);
            Step(10);
            int hp = hero.stats.values.currentHP;
            Play(volley);
            for (int i = 0; i < 100 && hero.stats.values.currentHP == hp; ++i)
                Step(1);
            Step(framesAfter - 1);
            int before = ShownLines();
            Tap();
            Step(4);
            Assert.AreEqual(before + 1, ShownLines(), "before " + before);
        }

        [TestCase(Direction.Right, 120f)]
        [TestCase(Direction.Left, 210f)]
        public void TestShieldThrowLowersTheShieldAndTurnsTheImpactByFacing(Direction facing, float yaw)
        {
            var shield = Enemy<ShieldStanceBC>("Shield");
            AddClip(shield.animation, StrikeAction.kAttackClip, 40);
            shield.SetStance(1);
            shield.facingSource.SetFacing(facing);
            AnimatedPrefab(ShieldThrowAction.kProjectilePrefab, 16, 1); // leaves at its frame 6: 0.5 s of flight
            AnimatedPrefab(ShieldThrowAction.kImpactPrefab, 4, 1);
            var toss = BeginAction<ShieldThrowAction>(shield, hero);
            Step(10);
            float start = Time.time, opened = -1f, closed = -1f;
            Play(toss);
            for (int i = 0; i < 100; ++i)
            {
                Step(1);
                if (opened < 0f && toss.IsWindowOpen())
                    opened = Time.time - start;
                if (opened >= 0f && closed < 0f && !toss.IsWindowOpen())
                    closed = Time.time - start;
            }
            Assert.AreEqual(0, shield.GetStance());
            Assert.IsNull(shield.GetComponent<ShieldGuard>(), "the shield is down");
            float leaves = (26 + 6) * kFrame, flight = 10 * kFrame;
            Assert.AreEqual(leaves - 0.449f, toss.GetCueTime(), 1e-4f);
            Assert.AreEqual(leaves + flight - 0.35f, opened, 2f * kFrame + 1e-4f);
            Assert.AreEqual(leaves + flight, closed, 2f * kFrame + 1e-4f);
            Assert.Less(hero.stats.values.currentHP, 100);
            Vector3 turn = toss.GetImpact().transform.eulerAngles;
            Assert.AreEqual(yaw, turn.y, 1e-3f);
            Assert.AreEqual(270f, turn.z, 1e-3f, "-90 degrees");
        }

        [Test]
        public void TestShieldThrowByAnotherKindSaysSoAndEnds()
        {
            var plain = Enemy<BattleCharacter>("Plain");
            var toss = BeginAction<ShieldThrowAction>(plain, hero);
            LogCapture.Start();
            Play(toss);
            string log = LogCapture.Stop();
            Assert.AreEqual(1, ErrorLines(log), log);
            StringAssert.Contains("needs a user of the shield kind", log);
            toss.Finish();
            Assert.AreEqual(0, BattleAction.running.Count);
        }

        [TestCase(false)]
        [TestCase(true)]
        public void TestRandomShotWaitsForItsObjectAndBlocksOnATap(bool tapped)
        {
            var shooter = Enemy<BattleCharacter>("Shooter");
            foreach (string prefab in RandomShotAction.ProjectileNames())
                AnimatedPrefab(prefab, 50, 1); // leaves at its frame 39, flies 11 frames
            var shot = BeginAction<RandomShotAction>(shooter, hero);
            CollectionAssert.Contains(RandomShotAction.ProjectileNames(), shot.GetChosenName());
            Step(10);
            Assert.AreEqual(1, RunTapping(shot, 120, tapped ? new[] {0} : new int[0]));
            Assert.AreEqual(50 * kFrame - 0.449f, shot.GetCueTime(), 1e-4f, "the cue for the object's whole clip");
            Assert.AreEqual(tapped, shot.WasHitBlocked());
            Assert.Less(hero.stats.values.currentHP, 100);
        }

        [Test]
        public void TestRandomShotWithoutItsObjectSaysSo()
        {
            var shooter = Enemy<BattleCharacter>("Shooter");
            var shot = BeginAction<RandomShotAction>(shooter, hero);
            LogCapture.Start();
            Play(shot);
            string log = LogCapture.Stop();
            StringAssert.Contains("the pool holds no " + shot.GetChosenName(), log);
            Assert.AreEqual(100, hero.stats.values.currentHP);
        }

        // The flight lasts distance / flightSpeed; the defense falls only when the setting says so and
        // the blow was not blocked.
        [TestCase(false, false, false)]
        [TestCase(true, false, true)]
        [TestCase(true, true, false)]
        public void TestGuardVolleyFliesAtItsSpeedAndLowersDefenseOnlyWhenSet(bool lowers, bool tapped, bool lowered)
        {
            var guard = Enemy<GuardBC>("Guard");
            guard.guardUp = true;
            AddClip(guard.animation, StrikeAction.kAttackClip, 40);
            AddClip(guard.animation, GuardShotAction.kGuardAttackClip, 40);
            // As in play, the guard's own name is its entry in the pool; its weapon is pooled apart.
            GameObject pooledGuard = Make("Guard");
            pooledGuard.SetActive(false);
            pool.Preload(pooledGuard, 1);
            AnimatedPrefab("GuardWeapon", 4, 1);
            var volley = Make("Volley").AddComponent<GuardVolleyActionB>();
            volley.lowersDefense = lowers;
            volley.Begin(guard, new List<BattleCharacter> {hero}, controller, null);
            Step(10);
            float flight = Vector3.Distance(guard.transform.position, hero.GetCenter()) / 400f;
            Assert.AreEqual(1, RunTapping(volley, 120, tapped ? new[] {0} : new int[0]));
            Assert.AreEqual(23 * kFrame + flight - 0.449f, volley.GetCueTime(), 1e-4f);
            CollectionAssert.Contains(played, GuardShotAction.kGuardAttackClip, "the guard clip while guarded");
            Assert.AreEqual(tapped, volley.WasHitBlocked());
            Assert.AreEqual(lowered, hero.HasStatusEffect(typeof(DefenseDownEffect)));
        }
    }
}
