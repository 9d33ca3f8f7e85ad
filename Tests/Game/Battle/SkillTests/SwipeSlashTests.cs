using System;
using System.Collections.Generic;
using System.IO;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using Persistence;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // Swipes by the pointer at world points of an orthographic main camera, over enemies whose 40 x 60
    // body boxes are centred on their positions.
    [TestFixture]
    public class SwipeSlashTests : SkillFixture
    {
        Camera sceneCamera;
        BattleController controller;
        BattleCharacter hero;
        string saveFolder;

        [SetUp]
        public void MakeStage()
        {
            NorvoEngine.Random.seed = 11;
            saveFolder = Path.Combine(Path.GetTempPath(), "SwipeTests-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(saveFolder);
            SaveUtility.ResetForTests(saveFolder);
            GameProgress.ResetForTests();
            GameObject holder = Make("Camera");
            holder.tag = "MainCamera";
            sceneCamera = holder.AddComponent<Camera>();
            sceneCamera.orthographic = true;
            sceneCamera.orthographicSize = 240f;
            holder.transform.position = new Vector3(0, 0, -10);
            controller = Make("Battle").AddComponent<BattleController>();
            hero = BuildCharacter<BattleCharacter>("Hero", false, 100);
            hero.stats.values.attack = 10;
            hero.transform.position = new Vector3(-200, 0, 0);
        }

        [TearDown]
        public void DropStage()
        {
            foreach (BattleAction action in Object.FindObjectsOfType<BattleAction>())
                Object.DestroyImmediate(action.gameObject);
            BattleAction.running.Clear();
            SaveUtility.ResetForTests(null);
            GameProgress.ResetForTests();
            try
            {
                Directory.Delete(saveFolder, true);
            }
            catch (IOException)
            {
            }
        }

        BattleCharacter Enemy(string name, float x, int hp = 100)
        {
            BattleCharacter enemy = BuildCharacter<BattleCharacter>(name, true, 100);
            enemy.stats.values.currentHP = hp;
            enemy.transform.position = new Vector3(x, 0, 0);
            return enemy;
        }

        SwipeSlashAction Slash(params BattleCharacter[] targets)
        {
            SwipeSlashAction action = Make("Slash").AddComponent<SwipeSlashAction>();
            action.Begin(hero, new List<BattleCharacter>(targets), controller, null);
            action.inputActive = action.armed = true;
            return action;
        }

        void FingerAt(float x, float y)
        {
            Vector3 screen = sceneCamera.WorldToScreenPoint(new Vector3(x, y, 0));
            Pointer.Down(screen.x, screen.y);
        }

        static int Hp(BattleCharacter c) { return c.stats.values.currentHP; }

        [Test]
        public void TestASwipeCountsFromItsLengthAndTheNextNeedsALiftAndTheCooldown()
        {
            SwipeSlashAction action = Slash(Enemy("Enemy", 0f));
            FingerAt(-100, 0);
            Step(1);
            FingerAt(-60.5f, 0); // 39.5 units: short of 50
            Step(1);
            Assert.IsFalse(action.newSegment);
            FingerAt(-45, 0);
            Step(1);
            Assert.IsTrue(action.newSegment);
            Assert.AreEqual(1, action.swipeCount);
            Assert.AreEqual(-100f, action.swipeStart.x, 0.5f);
            Assert.AreEqual(-45f, action.swipeEnd.x, 0.5f);
            action.newSegment = false;

            Step(10); // the cooldown is long over, but the finger never lifted
            FingerAt(60, 0);
            Step(1);
            Assert.AreEqual(1, action.swipeCount);
            Pointer.Up();
            Step(1);
            Assert.IsTrue(action.armed);
            FingerAt(0, -100);
            Step(1);
            FingerAt(0, 0);
            Step(1);
            Assert.AreEqual(2, action.swipeCount);
        }

        [Test]
        public void TestLiftingWithinTheCooldownStillWaitsForIt()
        {
            SwipeSlashAction action = Slash(Enemy("Enemy", 0f));
            FingerAt(-100, 0);
            Step(1);
            FingerAt(0, 0);
            Step(1);
            Pointer.Up();
            Step(1);
            FingerAt(-100, 50);
            Step(1);
            FingerAt(0, 50);
            Step(1);
            Assert.AreEqual(1, action.swipeCount, "0.1 s of the 0.25 s cooldown had passed");
        }

        [TestCase(-40f)]
        [TestCase(500f)]
        public void TestASlashReachesItsLengthBeyondThePressHoweverFarTheFingerWent(float endX)
        {
            BattleCharacter near = Enemy("Near", 0f);
            BattleCharacter far = Enemy("Far", 60f); // its box starts at 40
            SwipeSlashAction action = Slash(near, far);
            Step(1);
            action.swipeStart = new Vector3(-90, 0, 0);
            action.swipeEnd = new Vector3(endX, 0, 0);
            action.newSegment = true;
            action.ResolveSegment();
            Assert.Less(Hp(near), 100);
            Assert.AreEqual(100, Hp(far), "the slash ends at x 10");
            Assert.IsFalse(action.newSegment);
        }

        [Test]
        public void TestAnEnemyMetTwiceByOneRayIsStruckOnce()
        {
            BattleCharacter single = Enemy("Single", 0f);
            BattleCharacter twice = Enemy("Twice", 100f);
            GameObject extra = Make("Second box", twice.transform);
            extra.transform.localPosition = new Vector3(80, 0, 0);
            extra.AddComponent<BoxCollider2D>().size = new Vector2(40, 60);
            var struck = new List<string>();
            single.AttackReceived += (amount, blocked, attackers, source) => struck.Add("Single");
            twice.AttackReceived += (amount, blocked, attackers, source) => struck.Add("Twice");
            SwipeSlashAction action = Slash(single, twice);
            action.slashLength = 400f;
            Step(1);
            action.swipeStart = new Vector3(-60, 0, 0);
            action.swipeEnd = new Vector3(0, 0, 0);
            action.ResolveSegment();
            CollectionAssert.AreEqual(new[] { "Single", "Twice" }, struck);
            Assert.Greater(Hp(twice), 0, "alive after the first box, so only the rule keeps the second away");
        }

        [Test]
        public void TestKillingEveryTargetEndsTheSlashingAtOnce()
        {
            BattleCharacter a = Enemy("A", 0f, 1);
            BattleCharacter b = Enemy("B", 30f, 1);
            SwipeSlashAction action = Slash(a, b);
            Step(1);
            action.swipeStart = new Vector3(-60, 0, 0);
            action.swipeEnd = new Vector3(0, 0, 0);
            action.ResolveSegment();
            Assert.AreEqual(2, action.kills);
            Assert.AreEqual(0f, action.timeLeft);
            Assert.IsFalse(action.inputActive);
        }
        [Test]
        public void TestASwipeAcrossBothEnemiesDuringTheSequenceEndsItEarly()
        {
            BattleCharacter a = Enemy("A", 0f, 1);
            BattleCharacter b = Enemy("B", 30f, 1);
            SwipeSlashAction action = Make("Slash").AddComponent<SwipeSlashAction>();
            action.Begin(hero, new List<BattleCharacter> { a, b }, controller, null);
            bool done = false;
            controller.StartCoroutine(Track(action, () => done = true));
            Step(2);
            Assert.IsTrue(action.inputActive);
            FingerAt(-60, 0);
            Step(1);
            FingerAt(0, 0);
            Step(2);
            Pointer.Up();
            Step(2);
            Assert.IsTrue(done, "well inside the three seconds");
            Assert.AreEqual(2, action.kills);
            Assert.IsFalse(action.inputActive);
        }

        [Test]
        public void TestTheTimeBarStandsOverTheTargetsWhereverTheMoveWasSpawned()
        {
            BattleCharacter a = Enemy("A", 0f);
            BattleCharacter b = Enemy("B", 100f);
            SwipeSlashAction action = Make("Slash").AddComponent<SwipeSlashAction>();
            action.transform.position = new Vector3(-5000, 900, 0);
            GameObject bar = Make("Bar", action.transform);
            bar.transform.localPosition = new Vector3(0, 150, -20);
            action.timerBar = bar.AddComponent<SpriteToolkit.sp2dSprite>();
            bar.SetActive(false);
            action.Begin(hero, new List<BattleCharacter> { a, b }, controller, null);
            controller.StartCoroutine(action.Perform());
            Step(2);
            Assert.IsTrue(bar.activeSelf);
            Assert.AreEqual(50f, bar.transform.position.x, 0.01f);
            Assert.AreEqual(150f, bar.transform.position.y, 0.01f);
        }

        static System.Collections.IEnumerator Track(SwipeSlashAction action, Action finished)
        {
            yield return action.GetUser().StartCoroutine(action.Perform());
            finished();
        }
    }
}
