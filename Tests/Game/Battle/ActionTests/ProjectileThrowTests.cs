using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // The enemies' thrown, lobbed and spat projectiles: the cue and the window are timed to each arrival,
    // an unblocked throw takes the target's block away for two turns, and the three-projectile throw
    // waits for all three.
    [TestFixture]
    public class ProjectileThrowTests : EnemyMoveFixture
    {
        [SetUp]
        public void MakeTarget() { MakeHero(); }

        // Runs the move, tapping in the listed windows; answers the windows and the time of every blow.
        List<Window> RunCounting(BattleAction action, int frames, List<float> blows, int[] taps,
                                 System.Action watch = null)
        {
            int hp = hero.stats.values.currentHP;
            float start = Time.time;
            return Run(action, frames, taps, () => {
                if (watch != null)
                    watch();
                if (hero.stats.values.currentHP == hp)
                    return;
                hp = hero.stats.values.currentHP;
                blows.Add(Time.time - start);
            });
        }

        List<Window> RunCounting(BattleAction action, int frames, List<float> blows, params int[] taps)
        {
            return RunCounting(action, frames, blows, taps, null);
        }

        // Throw clip at 0.05 s a frame, a projectile of 70 frames at 0.04 s: it flies from frame 41 of the
        // throw (2.05 s) for the frames its own clip has left, so that it arrives as its clip ends.
        [TestCase(false, false, true)]
        [TestCase(true, false, false)]
        [TestCase(false, true, false)]
        public void TestThrowIsTimedToItsArrivalAndAnUnblockedOneTakesTheBlockAway(bool tapped, bool noStatus,
                                                                                 bool noBlock)
        {
            var enemy = Enemy<BattleCharacter>("Thrower");
            AddClip(enemy.animation, ProjectileThrowAction.kThrowClip, 60);
            const float projectileFrame = 0.04f;
            AnimatedPrefab(ProjectileThrowAction.kProjectilePrefab, 70, 1, projectileFrame);
            var toss = Make("Throw").AddComponent<ProjectileThrowAction>();
            toss.noStatus = noStatus;
            toss.Begin(enemy, new List<BattleCharacter> {hero}, controller, null);
            Step(10);
            var blows = new List<float>();
            Vector3 ahead = enemy.transform.position + new Vector3(-43f, 54f, 0f);
            Vector3 firstSeen = Vector3.zero;
            bool seen = false;
            List<Window> windows = RunCounting(toss, 100, blows, tapped ? new[] {0} : new int[0], () => {
                if (seen)
                    return;
                seen = true;
                firstSeen = toss.GetProjectile().transform.position;
            });
            Assert.AreEqual(ahead, firstSeen, "43 ahead along the facing and 54 up from the start");
            Assert.AreEqual(41 * kFrame + 28 * projectileFrame + kLead, toss.GetCueTime(), 1e-4f);
            Assert.AreEqual(1, blows.Count);
            Assert.AreEqual(70 * projectileFrame, blows[0], 2 * kFrame + 1e-4f, "the rest of the projectile's clip");
            Assert.AreEqual(1, windows.Count);
            if (!tapped)
                Assert.AreEqual(blows[0], windows[0].closed, 1e-4f, "the window closes in the frame of arrival");
            Assert.AreEqual(tapped, toss.WasHitBlocked());
            Assert.AreEqual(noBlock, hero.HasStatusEffect(typeof(NoBlockEffect)));
            Assert.IsFalse(toss.GetProjectile().gameObject.activeSelf);
        }

        [Test]
        public void TestLobLeavesNoBlockForTwoTurnsAfterWhichATapBlocksAgain()
        {
            var enemy = Enemy<BattleCharacter>("Lobber");
            AddClip(enemy.animation, LobProjectileAction.kThrowClip, 40);
            AnimatedPrefab(LobProjectileAction.kProjectilePrefab, 30, 1);
            var lob = BeginAction<LobProjectileAction>(enemy, hero);
            Step(10);
            var blows = new List<float>();
            RunCounting(lob, 60, blows);
            Assert.AreEqual((9 + 30) * kFrame + kLead, lob.GetCueTime(), 1e-4f, "frame 9, then the whole projectile");
            Assert.AreEqual(1, blows.Count);
            Assert.AreEqual((9 + 30) * kFrame, blows[0], 2 * kFrame + 1e-4f);
            Assert.IsTrue(hero.HasStatusEffect(typeof(NoBlockEffect)));
            lob.Finish();

            // A tap in the window of a blow while the block is away blocks nothing.
            var again = BeginAction<LobProjectileAction>(enemy, hero);
            Step(10);
            RunCounting(again, 60, blows, 0);
            Assert.IsFalse(again.WasHitBlocked(), "no block while the effect lasts");
            again.Finish();

            controller.RaisePartyTurnStarted();
            controller.RaisePartyTurnStarted();
            Assert.IsFalse(hero.HasStatusEffect(typeof(NoBlockEffect)), "gone after two turns");
            var third = BeginAction<LobProjectileAction>(enemy, hero);
            Step(10);
            RunCounting(third, 60, blows, 0);
            Assert.IsTrue(third.WasHitBlocked(), "the target blocks again");
            Assert.IsFalse(hero.HasStatusEffect(typeof(NoBlockEffect)), "a blocked lob gives no effect");
        }

        [Test]
        public void TestLobbedProjectileIsDepthSortedInTheRoomWhileItIsOut()
        {
            var enemy = Enemy<BattleCharacter>("Lobber");
            AddClip(enemy.animation, LobProjectileAction.kThrowClip, 40);
            GameObject prefab = AnimatedPrefab(LobProjectileAction.kProjectilePrefab, 30, 0);
            prefab.AddComponent<Sortable>();
            GameObject level = Make("Level");
            level.SetActive(false);
            ExplorationManager explorer = level.AddComponent<ExplorationManager>();
            DepthSorter sorter = level.AddComponent<RoomMap>().GetSorter();
            controller.StartBattle(new List<PlayerCharacter>(), new BattleSetup {enemies = new List<BattleCharacter>()},
                                   explorer, null, false);
            var lob = BeginAction<LobProjectileAction>(enemy, hero);
            Sortable flying = lob.GetProjectile().GetComponent<Sortable>();
            Play(lob);
            Step(5);
            CollectionAssert.DoesNotContain(sorter.GetSortables(), flying, "not before it appears at frame 9");
            Step(10);
            CollectionAssert.Contains(sorter.GetSortables(), flying);
            Step(40);
            lob.Finish();
            CollectionAssert.DoesNotContain(sorter.GetSortables(), flying, "left with the move's end");
        }

        [TestCase(Direction.Right, 120f)]
        [TestCase(Direction.Left, 210f)]
        public void TestSpitImpactIsTurnedByTheUsersFacing(Direction facing, float yaw)
        {
            var spitter = Enemy<ShieldStanceBC>("Spitter");
            AddClip(spitter.animation, SpitProjectileAction.kSpitClip, 40);
            spitter.SetStance(1);
            spitter.facingSource.SetFacing(facing);
            AnimatedPrefab(SpitProjectileAction.kProjectilePrefab, 16, 1);
            AnimatedPrefab(SpitProjectileAction.kImpactPrefab, 4, 1);
            var spit = BeginAction<SpitProjectileAction>(spitter, hero);
            Step(10);
            var blows = new List<float>();
            List<Window> windows = RunCounting(spit, 80, blows);
            Assert.AreEqual(0, spitter.GetStance(), "back in stance 0");
            Assert.AreEqual(26 * kFrame + 16 * kFrame + kLead, spit.GetCueTime(), 1e-4f);
            Assert.AreEqual(1, windows.Count);
            Assert.AreEqual(1, blows.Count);
            Assert.AreEqual(blows[0], windows[0].closed, 1e-4f);
            Vector3 turn = spit.GetImpact().transform.eulerAngles;
            Assert.AreEqual(yaw, turn.y, 1e-3f);
            Assert.AreEqual(270f, turn.z, 1e-3f, "-90 degrees");
            Assert.IsTrue(spit.GetImpact().activeSelf);
        }

        // The three projectiles leave 15 frames apart from frames 39, 54 and 69 of their own clips; clips of
        // 50, 66 and 82 frames make three windows in turn.
        [Test]
        public void TestTripleThrowKeepsItsWindowsInTurnAndWaitsForTheLastProjectile()
        {
            var enemy = Enemy<BattleCharacter>("Tripler");
            AddClip(enemy.animation, TripleProjectileAction.kThrowClip, 20);
            int[] frames = {50, 66, 82};
            for (int i = 0; i < 3; ++i)
                AnimatedPrefab(TripleProjectileAction.kProjectilePrefabs[i], frames[i], 1);
            var triple = BeginAction<TripleProjectileAction>(enemy, hero);
            Assert.AreEqual(3, triple.GetProjectiles().Count, "all three pooled at Begin");
            Step(10);
            float lastGone = -1f, start = Time.time;
            bool endedEarly = false;
            List<Window> windows = Run(triple, 120, new[] {1}, () => {
                endedEarly |= moveEnded >= 0f && triple.GetStrikes() < 3;
                if (lastGone < 0f && triple.GetStrikes() == 3)
                    lastGone = Time.time - start;
            });
            Assert.IsFalse(endedEarly, "one projectile gone, the others still fly");
            Assert.AreEqual(3, triple.GetStrikes());
            Assert.AreEqual(lastGone + 0.5f, moveEnded, kFrame + 1e-4f, "half a second after the last");
            Assert.AreEqual(3, windows.Count, "three windows one after another");
            foreach (int i in new[] {0, 2})
                Assert.AreEqual(frames[i] * kFrame, windows[i].closed, 2 * kFrame + 1e-4f, "untapped, closes on arrival");
            Assert.AreEqual(frames[1] * kFrame - 0.35f, windows[1].opened, 2 * kFrame + 1e-4f);
            Assert.AreEqual(82 * kFrame + kLead, triple.GetCueTime(), 1e-4f, "the last cue for the last arrival");
            Assert.IsFalse(triple.WasHitBlocked(), "the last one was not tapped");
        }

        [Test]
        public void TestSpitByAnotherKindSaysSoAndEnds()
        {
            var plain = Enemy<BattleCharacter>("Plain");
            AddClip(plain.animation, SpitProjectileAction.kSpitClip, 40);
            AnimatedPrefab(SpitProjectileAction.kProjectilePrefab, 16, 1);
            var spit = BeginAction<SpitProjectileAction>(plain, hero);
            LogCapture.Start();
            Play(spit);
            Step(60);
            string log = LogCapture.Stop();
            Assert.AreEqual(1, ErrorLines(log), log);
            StringAssert.Contains("needs a user of the shield kind", log);
            spit.Finish();
            Assert.AreEqual(0, BattleAction.running.Count);
            Assert.AreEqual(1000, hero.stats.values.currentHP);
        }

        // The lob mirrors its projectile for a user facing right, the triple throw for one facing left.
        [TestCase(typeof(LobProjectileAction), Direction.Right, true)]
        [TestCase(typeof(LobProjectileAction), Direction.Left, false)]
        [TestCase(typeof(TripleProjectileAction), Direction.Left, true)]
        [TestCase(typeof(TripleProjectileAction), Direction.Right, false)]
        public void TestThrownProjectileIsMirroredByTheUsersFacing(System.Type move, Direction facing, bool flipped)
        {
            var enemy = Enemy<BattleCharacter>("Thrower");
            enemy.facingSource.SetFacing(facing);
            AddClip(enemy.animation, LobProjectileAction.kThrowClip, 40);
            AnimatedPrefab(LobProjectileAction.kProjectilePrefab, 30, 1);
            foreach (string prefab in TripleProjectileAction.kProjectilePrefabs)
                AnimatedPrefab(prefab, 50, 1);
            var action = (BattleAction)Make(move.Name).AddComponent(move);
            action.Begin(enemy, new List<BattleCharacter> {hero}, controller, null);
            var lob = action as LobProjectileAction;
            var thrown = (CharacterAnimation)(lob ? lob.GetProjectile() : ((TripleProjectileAction)action).GetProjectiles()[0]);
            Step(10);
            bool seen = false, mirrored = !flipped;
            Run(action, 60, new int[0], () => {
                if (seen || !thrown.gameObject.activeSelf)
                    return;
                seen = true;
                mirrored = thrown.IsFacingFlipped();
            });
            Assert.IsTrue(seen);
            Assert.AreEqual(flipped, mirrored);
        }

        // A projectile is a timeline animation at its prefab's root, which names its object after its
        // timeline when it wakes; the pool's copy still carries the prefab's name, preloaded or made on
        // demand, through the move.
        [TestCase(1)]
        [TestCase(0)]
        public void TestPooledProjectileKeepsItsPrefabsName(int preloaded)
        {
            var enemy = Enemy<BattleCharacter>("Thrower");
            AddClip(enemy.animation, ProjectileThrowAction.kThrowClip, 60);
            AnimatedPrefab(ProjectileThrowAction.kProjectilePrefab, 70, preloaded);
            var toss = BeginAction<ProjectileThrowAction>(enemy, hero);
            CompositeAnimation projectile = toss.GetProjectile();
            Play(toss);
            Step(1);
            Assert.IsTrue(projectile.gameObject.activeSelf);
            Assert.AreEqual(ProjectileThrowAction.kProjectilePrefab, projectile.name);
            Assert.Greater(projectile.FrameCount, 0, "the copy read its timeline");
        }
    }
}
