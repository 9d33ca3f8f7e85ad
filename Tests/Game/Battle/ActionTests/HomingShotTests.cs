using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace NorvoTests
{
    // The homing shot's launch point, its approach and hit, and the volley that fires one per target:
    // each shot opens its own window on approach, and the volley's sound fades only for a short volley.
    [TestFixture]
    public class HomingShotTests : ActionFixture
    {
        const int kVolleyFrames = 24; // the launch at frame 16
        BattleCharacter hero;

        [SetUp]
        public void MakeShots()
        {
            hero = MakeFighter("Hero", false);
            GameObject shot = Make(HomingShotsAction.kShotPrefab);
            shot.SetActive(false);
            HomingShot homing = shot.AddComponent<HomingShot>();
            homing.aimRadius = 0f;
            homing.flightDistance = 200f;
            homing.minAngle = homing.maxAngle = 90f;
            pool.Preload(shot, 3);
            GameObject impact = Make(HomingShot.kImpactPrefab);
            impact.SetActive(false);
            pool.Preload(impact, 3);
            PooledPrefab<TargetMarker>(BattleAction.kMarkerPrefab, 3);
        }

        HomingShot Shot(float minAngle, float maxAngle, float flightDistance)
        {
            HomingShot shot = pool.SpawnAs<HomingShot>(HomingShotsAction.kShotPrefab, false);
            shot.minAngle = minAngle;
            shot.maxAngle = maxAngle;
            shot.flightDistance = flightDistance;
            return shot;
        }

        // Straight up is 90: the shot comes down onto the aim point, turned -90 about z; 0 sends it in
        // from the right, or from the left at a target facing left.
        [TestCase(90f, Direction.Right, 0f, 200f, 270f)]
        [TestCase(0f, Direction.Right, 200f, 0f, 180f)]
        [TestCase(0f, Direction.Left, -200f, 0f, 0f)]
        public void TestLaunchPointFollowsTheAngleAndTheTargetsFacing(float angle, Direction facing, float dx, float dy,
                                                                       float rotation)
        {
            hero.transform.position = new Vector3(30f, -40f, 0f);
            hero.facingSource.SetFacing(facing);
            HomingShot shot = Shot(angle, angle, 200f);
            shot.target = hero;
            shot.gameObject.SetActive(true);
            Vector3 offset = shot.transform.position - hero.transform.position;
            Assert.AreEqual(dx, offset.x, 1e-3f);
            Assert.AreEqual(dy, offset.y, 1e-3f);
            Assert.AreEqual(rotation, Mathf.Repeat(shot.transform.localRotation.eulerAngles.z, 360f) % 360f, 1e-2f);
        }

        // 200 units at 400 a second: Approach 0.35 s before the arrival at 0.5 s. 100 units (0.25 s) is
        // shorter than a window: Approach comes at once, 0.1 s past its time.
        [TestCase(200f, 0.15f, 0.5f)]
        [TestCase(100f, 0f, 0.25f)]
        public void TestApproachComesAWindowBeforeTheHit(float distance, float approachAt, float hitAt)
        {
            HomingShot shot = Shot(90f, 90f, distance);
            float start = Time.time, approached = -1f, overshoot = -1f, hit = -1f;
            BattleCharacter approachedTarget = null, hitTarget = null;
            shot.Approach += (c, o) =>
            {
                approached = Time.time - start;
                overshoot = o;
                approachedTarget = c;
            };
            shot.Hit += c =>
            {
                hit = Time.time - start;
                hitTarget = c;
            };
            shot.target = hero;
            shot.gameObject.SetActive(true);
            for (int i = 0; i < 20 && hit < 0f; ++i)
                Step(1);
            Assert.AreSame(hero, approachedTarget);
            Assert.AreSame(hero, hitTarget);
            Assert.AreEqual(approachAt, approached, kFrame + 1e-4f);
            Assert.AreEqual(approached + BattleAction.TapWindowLength - overshoot, hit, kFrame + 1e-3f,
                            "a window of 0.35 s less the overshoot ends at the hit");
            if (approachAt == 0f)
                Assert.AreEqual(0.1f, overshoot, 1e-4f);
            Assert.AreEqual(hitAt, hit, kFrame + 1e-4f);
            Step(1);
            Assert.IsFalse(shot.gameObject.activeSelf, "back in the pool");
            Assert.AreEqual(hero.transform.position, shot.GetAimPoint());
        }

        [Test]
        public void TestShotDropsItsHandlersAfterTheHit()
        {
            HomingShot shot = Shot(90f, 90f, 200f);
            int hits = 0;
            shot.Hit += c => ++hits;
            shot.target = hero;
            shot.gameObject.SetActive(true);
            Step(20);
            shot.target = hero;
            shot.gameObject.SetActive(true);
            Step(20);
            Assert.AreEqual(1, hits, "the second flight has no handler of the first");
        }

        [Test]
        public void TestLaunchWithoutATargetDoesNothing()
        {
            HomingShot shot = Shot(90f, 90f, 200f);
            shot.transform.position = new Vector3(5f, 6f, 0f);
            bool raised = false;
            shot.Hit += c => raised = true;
            shot.Approach += (c, o) => raised = true;
            shot.gameObject.SetActive(true);
            Step(20);
            Assert.IsFalse(raised);
            Assert.IsTrue(shot.gameObject.activeSelf);
            Assert.AreEqual(new Vector3(5f, 6f, 0f), shot.transform.position);
            Assert.IsNull(shot.marker);
        }

        BattleCharacter MakeVolleyer()
        {
            var enemy = MakeFighter("Volleyer", true);
            enemy.transform.position = new Vector3(200f, 0f, 0f);
            AddClip(enemy.animation, "Idle", 10);
            AddClip(enemy.animation, HomingShotsAction.kVolleyClip, kVolleyFrames);
            return enemy;
        }

        // The shot lands 0.5 s after the launch at frame 16 (0.8 s): the cue leads the blow by 0.449 s, and
        // a tap in the window that its approach opened blocks the blow and spares the defense.
        [TestCase(false)]
        [TestCase(true)]
        public void TestEachShotOpensItsWindowOnApproachAndLowersDefenseUnlessBlocked(bool tapping)
        {
            BattleCharacter enemy = MakeVolleyer();
            var volley = BeginAction<HomingShotsAction>(enemy, hero);
            Step(10);
            float start = Time.time, opened = -1f, closed = -1f, hit = -1f;
            Play(volley);
            for (int i = 0; i < 60; ++i)
            {
                if (volley.IsWindowOpen() && opened < 0f)
                    opened = Time.time - start;
                if (opened >= 0f && closed < 0f && !volley.IsWindowOpen())
                    closed = Time.time - start;
                if (tapping && volley.IsWindowOpen())
                {
                    tapping = false;
                    Tap();
                }
                else
                    Step(1);
                if (hit < 0f && volley.GetHits() > 0)
                    hit = Time.time - start;
            }
            Assert.AreEqual(16 * kFrame + 0.5f - 0.449f, volley.GetCueTime(), 1e-4f);
            Assert.AreEqual(1.3f, hit, kFrame + 1e-4f);
            Assert.AreEqual(0.35f, hit - opened, kFrame + 1e-4f);
            Assert.AreEqual(volley.WasHitBlocked(), !hero.HasStatusEffect(typeof(DefenseDownEffect)));
            Assert.AreEqual("Idle", enemy.animation.CurrentClip.name);
        }

        // Three targets or more leave the volley sound to end by itself; fewer fade it over 0.3 s.
        [TestCase(2, false)]
        [TestCase(3, true)]
        public void TestShortVolleyFadesItsSound(int count, bool stillPlaying)
        {
            BattleCharacter enemy = MakeVolleyer();
            var targets = new List<BattleCharacter> {hero};
            for (int i = 1; i < count; ++i)
                targets.Add(MakeFighter("Hero " + i, false));
            var volley = Make("Volley").AddComponent<HomingShotsAction>();
            volley.attackSound = AudioClip.Create("Volley", 441000, 1, 44100, false, false);
            volley.Begin(enemy, targets, controller, null);
            Step(10);
            bool ended = false;
            controller.StartCoroutine(Tracked(volley, () => ended = true));
            for (int i = 0; i < 200 && !ended; ++i)
                Step(1);
            Assert.IsTrue(ended, "the volley ends once the last shot has landed");
            Assert.AreEqual(count, volley.GetHits());
            Step(8);
            Assert.AreEqual(stillPlaying, SoundManager.GetInstance().HasKey(HomingShotsAction.kVolleySoundKey));
        }

        System.Collections.IEnumerator Tracked(BattleAction action, System.Action done)
        {
            yield return controller.StartCoroutine(action.Perform());
            done();
        }
    }
}
