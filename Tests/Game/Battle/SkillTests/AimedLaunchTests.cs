using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // The whole launch from a pool holding the arc and the shot: the arc is dragged by the pointer at
    // world points of an orthographic main camera and released; the shot flies at 60 frames a second.
    [TestFixture]
    public class AimedLaunchTests : SkillFixture
    {
        const float kFlightFrame = 1f / 60f;
        Camera sceneCamera;
        BattleController controller;
        BattleCharacter hero;
        ObjectPool pool;
        string saveFolder;

        [SetUp]
        public void MakeStage()
        {
            NorvoEngine.Random.seed = 5;
            saveFolder = Path.Combine(Path.GetTempPath(), "LaunchTests-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(saveFolder);
            SaveUtility.ResetForTests(saveFolder);
            GameProgress.ResetForTests();
            GameObject holder = Make("Camera");
            holder.tag = "MainCamera";
            sceneCamera = holder.AddComponent<Camera>();
            sceneCamera.orthographic = true;
            sceneCamera.orthographicSize = 240f;
            holder.transform.position = new Vector3(0, 0, -10);
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            pool = poolObject.AddComponent<ObjectPool>();
            poolObject.SetActive(true);

            GameObject arc = Make(AimedLaunchAction.kAimArcPrefab);
            arc.SetActive(false);
            AimArc aim = arc.AddComponent<AimArc>();
            aim.touchItem = arc.AddComponent<sp2dUIItem>();
            aim.pivot = Make("Pivot", arc.transform).transform;
            aim.pivot.localPosition = new Vector3(-100, 0, 0);
            aim.band = Make("Band", arc.transform).transform;
            pool.Preload(arc, 1);
            GameObject shot = Make(AimedLaunchAction.kShotPrefab);
            shot.SetActive(false);
            shot.AddComponent<VessaSpear>();
            pool.Preload(shot, 1);

            controller = Make("Battle").AddComponent<BattleController>();
            hero = BuildCharacter<BattleCharacter>("Hero", false, 100);
            hero.stats.values.attack = 10;
            hero.transform.position = new Vector3(-200, -20, 0);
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

        BattleCharacter Enemy(string name, float x)
        {
            BattleCharacter enemy = BuildCharacter<BattleCharacter>(name, true, 100);
            enemy.transform.position = new Vector3(x, 0, 0);
            return enemy;
        }

        void FingerAt(float x, float y)
        {
            Vector3 screen = sceneCamera.WorldToScreenPoint(new Vector3(x, y, 0));
            Pointer.Down(screen.x, screen.y);
        }

        IEnumerator Track(IEnumerator routine, Action finished)
        {
            yield return controller.StartCoroutine(routine);
            finished();
        }

        [Test]
        public void TestTheReleasedShotHitsEachNonExemptEnemyItPassesOnce()
        {
            BattleCharacter near = Enemy("Near", 0f);
            BattleCharacter far = Enemy("Far", 150f);
            BattleCharacter exempt = Enemy("Exempt", 300f);
            exempt.SetTargetable(false);
            var struck = new List<string>();
            foreach (BattleCharacter c in new[] { near, far, exempt })
            {
                BattleCharacter each = c;
                c.AttackReceived += (amount, blocked, attackers, source) => struck.Add(each.name);
            }
            AimedLaunchAction action = Make("Launch").AddComponent<AimedLaunchAction>();
            action.shotPosition = new Vector3(150, 20, 0); // the shot starts at (-50, 0)
            action.Begin(hero, new List<BattleCharacter> { near }, controller, null);
            bool done = false;
            controller.StartCoroutine(Track(action.Perform(), () => done = true));
            Step(2);
            AimArc arc = action.aimArc;
            Assert.IsNotNull(arc);
            Assert.IsTrue(arc.IsAwaitingRelease());
            Assert.AreEqual(22.5f, arc.GetTip().localEulerAngles.z, 1e-3f);

            // The arc sits at (-200, 0): a drag from straight right to 22.5 degrees below levels it.
            FingerAt(-100, 0);
            Step(1);
            arc.OnPress();
            float below = -22.5f * 0.017453292f;
            FingerAt(-200 + 100 * Mathf.Cos(below), 100 * Mathf.Sin(below));
            Step(1);
            Assert.AreEqual(22.5f, arc.GetAngle(), 0.1f);
            arc.OnRelease();
            Pointer.Up();
            Frames.Run(60, kFlightFrame);

            Assert.IsTrue(done);
            Assert.AreEqual(0f, action.launchAngle, 0.1f);
            CollectionAssert.AreEqual(new[] { "Near", "Far" }, struck);
            Assert.IsTrue(hero.animation.GetComponent<Collider2D>().enabled, "the user's body is back");
        }

        [Test]
        public void TestAnExemptCharacterIsNeverStruckByTheShot()
        {
            BattleCharacter exempt = Enemy("Exempt", 0f);
            exempt.SetTargetable(false);
            AimedLaunchAction action = Make("Launch").AddComponent<AimedLaunchAction>();
            action.Begin(hero, new List<BattleCharacter> { exempt }, controller, null);
            action.OnShotHit(exempt);
            action.OnShotHit(null);
            Assert.AreEqual(100, exempt.stats.values.currentHP);
        }
    }
}
