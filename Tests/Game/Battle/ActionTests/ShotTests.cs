using Battle;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;

namespace NorvoTests
{
    // The guard's shot: its projectile carries the window; with the guard down nothing is fired.
    [TestFixture]
    public class GuardShotTests : ActionFixture
    {
        GuardBC guard;
        BattleCharacter hero;
        CameraRig rig;

        [SetUp]
        public void MakeFighters()
        {
            guard = BuildCharacter<GuardBC>("Guard", true, 100);
            guard.stats.values.attack = 10;
            guard.transform.position = new Vector3(200f, 0f, 0f);
            AddClip(guard.animation, "Idle", 10);
            AddClip(guard.animation, StrikeAction.kAttackClip, 40);
            AddClip(guard.animation, GuardShotAction.kGuardAttackClip, 40);
            hero = MakeFighter("Hero", false);
            rig = Make("Rig").AddComponent<CameraRig>();
            AnimatedPrefab(GuardShotAction.kProjectilePrefab, 12); // 0.6 s
            AnimatedPrefab(GuardShotAction.kImpactPrefab, 4);
        }

        void AnimatedPrefab(string name, int frames)
        {
            GameObject prefab = Make(name);
            prefab.SetActive(false);
            CharacterAnimation clip = prefab.AddComponent<CharacterAnimation>();
            clip.timelineAsset = Timeline(frames, kFrame);
            clip.playOnStart = false;
            clip.loop = false;
            pool.Preload(prefab, 1);
        }

        // Seconds after the fire frame at which the window opened and closed, and whether the hero was hit.
        void Shoot(GuardShotAction shot, out float opened, out float closed, out float fired)
        {
            opened = closed = fired = -1f;
            float start = Time.time;
            Play(shot);
            for (int i = 0; i < 120; ++i)
            {
                Step(1);
                CompositeAnimation attack = guard.animation.GetActiveAnimation();
                if (fired < 0f && attack && attack.currentFrame >= shot.fireFrame)
                    fired = Time.time - start;
                if (opened < 0f && shot.IsWindowOpen())
                    opened = Time.time - start;
                if (opened >= 0f && closed < 0f && !shot.IsWindowOpen())
                    closed = Time.time - start;
            }
        }

        [Test]
        public void TestGuardDownFiresNothingAndTheCameraComesBack()
        {
            guard.guardUp = false;
            rig.SetBasePosition(new Vector3(5f, 6f, 0f));
            var shot = BeginAction<GuardShotAction>(guard, hero);
            Step(10);
            float opened, closed, fired;
            Shoot(shot, out opened, out closed, out fired);
            Assert.AreEqual(0f, shot.GetCueTime(), "no cue");
            Assert.Less(opened, 0f, "no window");
            Assert.IsFalse(shot.GetTapStar().gameObject.activeSelf, "no star");
            Assert.AreEqual(100, hero.stats.values.currentHP, "no damage");
            Assert.AreEqual(new Vector3(5f, 6f, 0f), rig.GetBasePosition(), "the camera is back");
            Assert.AreEqual(1f, rig.GetZoom(), 1e-5f);
        }

        [TestCase(false)]
        [TestCase(true)]
        public void TestGuardUpShotOpensItsWindowForTheEndOfTheFlight(bool tapped)
        {
            guard.guardUp = true;
            var shot = BeginAction<GuardShotAction>(guard, hero);
            Step(10);
            if (tapped)
            {
                Play(shot);
                for (int i = 0; i < 120; ++i)
                {
                    if (shot.IsWindowOpen())
                    {
                        Tap();
                        break;
                    }
                    Step(1);
                }
                Step(60);
                Assert.IsTrue(shot.WasHitBlocked());
                return;
            }
            float opened, closed, fired;
            Shoot(shot, out opened, out closed, out fired);
            Assert.AreEqual(31 * kFrame + 0.6f - 0.449f, shot.GetCueTime(), 1e-4f);
            Assert.AreEqual(0.25f, opened - fired, kFrame + 1e-4f, "0.6 s flight: the window opens 0.25 s in");
            Assert.AreEqual(0.6f, closed - fired, kFrame + 1e-4f, "and closes on arrival");
            Assert.Less(hero.stats.values.currentHP, 100);
            Assert.IsFalse(shot.WasHitBlocked());
        }
    }
}

namespace NorvoTests
{
    // Thrown stuns, and the undefended shot that no tap can block.
    [TestFixture]
    public class ThrownAndUndefendedTests : ActionFixture
    {
        BattleCharacter enemy, hero;

        [SetUp]
        public void MakeFighters()
        {
            enemy = MakeFighter("Thrower", true);
            enemy.transform.position = new Vector3(200f, 0f, 0f);
            AddClip(enemy.animation, "Idle", 10);
            AddClip(enemy.animation, StrikeAction.kAttackClip, 60);
            hero = MakeFighter("Hero", false);
            foreach (string name in new[] {StunShotAction.kProjectilePrefab, "Thrower"})
            {
                GameObject prefab = Make(name);
                prefab.SetActive(false);
                CharacterAnimation clip = prefab.AddComponent<CharacterAnimation>();
                clip.timelineAsset = Timeline(50, kFrame);
                clip.playOnStart = false;
                clip.loop = false;
                pool.Preload(prefab, 1);
            }
        }

        // No chance roll: every unblocked blow stuns, a blocked one never does.
        [TestCase(typeof(StunShotAction), false, true)]
        [TestCase(typeof(StunShotAction), true, false)]
        [TestCase(typeof(StunThrowAction), false, true)]
        [TestCase(typeof(StunThrowAction), true, false)]
        public void TestThrownStunFollowsEveryUnblockedBlow(System.Type move, bool tapped, bool stunned)
        {
            var action = (BattleAction)Make(move.Name).AddComponent(move);
            var throwAction = action as StunThrowAction;
            if (throwAction)
                throwAction.launchFrame = 30;
            action.Begin(enemy, new System.Collections.Generic.List<BattleCharacter> {hero}, controller, null);
            Step(10);
            Play(action);
            for (int i = 0; i < 120; ++i)
            {
                if (tapped && action.IsWindowOpen())
                {
                    Tap();
                    tapped = false;
                    continue;
                }
                Step(1);
            }
            Assert.Less(hero.stats.values.currentHP, 100, "the blow landed");
            Assert.AreEqual(!stunned, action.WasHitBlocked());
            Assert.AreEqual(stunned, hero.HasStatusEffect(typeof(StunEffect)));
        }

        // The thrown object is drawn for a thrower facing left; a finished throw leaves it unmirrored in the pool.
        [TestCase(Flow.Direction.Right, true)]
        [TestCase(Flow.Direction.Left, false)]
        public void TestTheThrownObjectIsMirroredForAThrowerFacingRight(Flow.Direction facing, bool mirrored)
        {
            enemy.facingSource.SetFacing(facing);
            var throwAction = Make("Throw").AddComponent<StunThrowAction>();
            throwAction.launchFrame = 30;
            throwAction.Begin(enemy, new System.Collections.Generic.List<BattleCharacter> {hero}, controller, null);
            Step(10);
            Play(throwAction);
            Step(5);
            CharacterAnimation thrown = System.Linq.Enumerable.First(Object.FindObjectsOfType<CharacterAnimation>(),
                                                   shown => shown.name.StartsWith("Thrower") && shown.gameObject.activeSelf);
            Assert.AreEqual(mirrored, thrown.IsFacingFlipped());
            Step(120);
            throwAction.Finish();
            Assert.IsFalse(thrown.IsFacingFlipped());
        }

        int FlashShotDamage(bool perfectTap)
        {
            NorvoEngine.Random.seed = kSeed;
            hero.stats.values.currentHP = 100;
            var shot = BeginAction<FlashShotAction>(enemy, hero);
            Step(10);
            Play(shot);
            bool tapped = false;
            for (int i = 0; i < 80; ++i)
            {
                CompositeAnimation attack = enemy.animation.GetActiveAnimation();
                if (perfectTap && !tapped && attack.currentFrame >= shot.blowFrame - 2)
                {
                    Assert.IsFalse(shot.IsWindowOpen(), "an undefended shot opens no window");
                    shot.OpenTapWindow(1f, true);
                    Tap();
                    tapped = true;
                    Assert.IsTrue(shot.WasTapHit());
                    continue;
                }
                Step(1);
            }
            Assert.IsFalse(shot.WasHitBlocked());
            shot.Finish();
            return 100 - hero.stats.values.currentHP;
        }

        [Test]
        public void TestUndefendedShotDealsFullDamageAfterAPerfectTap()
        {
            int untapped = FlashShotDamage(false);
            Assert.Greater(untapped, 0);
            Assert.AreEqual(untapped, FlashShotDamage(true));
        }
    }
}
