using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;

namespace NorvoTests
{
    [TestFixture]
    public class LeapStrikeTests : ActionFixture
    {
        BattleCharacter enemy, hero;

        [SetUp]
        public void MakeFighters()
        {
            enemy = MakeFighter("Enemy", true);
            enemy.transform.position = new Vector3(200f, 0f, 0f);
            AddClip(enemy.animation, "Idle", 10);
            AddClip(enemy.animation, LeapStrikeAction.kLeapClip, 74);
            hero = MakeFighter("Hero", false);
        }

        // The leap lands at frame 45 of the clip: 2.25 s; its window opens at 1.9 s, a frame or two after the
        // clip has reached it.
        void Run(LeapStrikeAction leap, bool tapInWindow)
        {
            Play(leap);
            Step(41);
            if (tapInWindow)
            {
                Assert.IsTrue(leap.IsWindowOpen());
                Assert.IsTrue(leap.GetTapStar().gameObject.activeSelf, "the block star shows the window");
                Assert.AreEqual(1, (int)leap.GetTapStar().GetStarType(), "a block star (kind 1)");
                Tap();
            }
            Step(50);
        }

        [TestCase(true)]
        [TestCase(false)]
        public void TestLeapLandsOnTheTargetAndGoesHome(bool tapped)
        {
            var leap = BeginAction<LeapStrikeAction>(enemy, hero);
            Step(10);
            Assert.IsTrue(leap.GetMarker().gameObject.activeSelf == false, "the marker waits in the action until the move");
            Run(leap, tapped);
            Assert.AreEqual(tapped, leap.WasHitBlocked());
            Assert.Less(hero.stats.values.currentHP, 100);
            Assert.AreEqual(new Vector3(200f, 0f, 0f), enemy.transform.position, "back where it started");
            Assert.IsTrue(leap.GetMarker().IsHiding() || !leap.GetMarker().gameObject.activeSelf);
        }

        // A pooled leap played again and again: each play leaps, lands its blow and goes home.
        [Test]
        public void TestALeapPlayedAgainLeapsLandsAndGoesHomeAgain()
        {
            var leap = BeginAction<LeapStrikeAction>(enemy, hero);
            for (int round = 0; round < 3; ++round)
            {
                if (round > 0)
                    leap.Begin(enemy, new List<BattleCharacter> {hero}, controller, null);
                Step(10);
                int before = hero.stats.values.currentHP;
                Play(leap);
                Step(41);
                Assert.Less(enemy.transform.position.x, 199f, "round " + round + ": in the air towards the target");
                Step(50);
                Assert.Less(hero.stats.values.currentHP, before, "round " + round + ": the blow landed");
                Assert.AreEqual(new Vector3(200f, 0f, 0f), enemy.transform.position, "round " + round + ": back");
            }
        }

        [TestCase(true, false)]
        [TestCase(false, true)]
        public void TestDrainFollowsOnlyAnUnblockedHit(bool tapped, bool drained)
        {
            var leap = BeginAction<LeapStrikeDrainAction>(enemy, hero);
            leap.drainChance = 1f;
            Step(10);
            Play(leap);
            for (int i = 0; i < 90; ++i)
            {
                if (tapped && leap.IsWindowOpen())
                {
                    Tap();
                    tapped = false;
                    continue;
                }
                Step(1);
            }
            Assert.AreEqual(drained, hero.HasStatusEffect(typeof(OrangeDrainEffect)));
        }

        // The drain and deep leaps keep their own timeline: the cue for a landing at frame 32, the landing
        // 10 (deep: 20) below the target after a leap from frame 24, the way back from frame 41.
        [TestCase(typeof(LeapStrikeDrainAction), LeapStrikeAction.kLeapClip, -10f)]
        [TestCase(typeof(DeepLeapStrikeAction), DeepLeapStrikeAction.kDeepLeapClip, -20f)]
        [TestCase(typeof(DeepLeapStrikeDrainAction), DeepLeapStrikeAction.kDeepLeapClip, -20f)]
        public void TestTheLeapAttacksLandAtFrame32(System.Type move, string clip, float below)
        {
            if (clip != LeapStrikeAction.kLeapClip)
                AddClip(enemy.animation, clip, 74);
            hero.transform.position = new Vector3(40f, 0f, 0f);
            var leap = (LeapStrikeAction)Make(move.Name).AddComponent(move);
            leap.Begin(enemy, new List<BattleCharacter> {hero}, controller, null);
            Step(10);
            Play(leap);
            Assert.AreEqual(32 * kFrame - 0.449f, leap.GetCueTime(), 1e-4f);
            CompositeAnimation leaping = enemy.animation.GetActiveAnimation();
            float closed = -1f;
            bool wasOpen = false;
            for (int i = 0; i < 45 && leaping.currentFrame < 40; ++i)
            {
                Step(1);
                wasOpen |= leap.IsWindowOpen();
                if (wasOpen && closed < 0f && !leap.IsWindowOpen())
                    closed = leaping.currentFrame;
            }
            Assert.AreEqual(32f, closed, 2f, "the window closes as the leap lands");
            Assert.AreEqual(new Vector3(40f, below, 0f), enemy.transform.position, "still on the target at frame 40");
            Step(60);
            Assert.AreEqual(new Vector3(200f, 0f, 0f), enemy.transform.position, "back where it started");
        }

        // The too-early line stands over a target that can block, and only there.
        [TestCase(true, true)]
        [TestCase(false, false)]
        public void TestEarlyTapFailsTheWindowAndTheBlowLands(bool canBlock, bool lineShown)
        {
            GameObject boxPrefab = Make(Flow.DialogueBox.kPrefabName);
            boxPrefab.SetActive(false);
            boxPrefab.AddComponent<Flow.DialogueBox>();
            pool.Preload(boxPrefab, 1);
            hero.combatFlags.canBlock = canBlock;
            var leap = BeginAction<LeapStrikeAction>(enemy, hero);
            Step(10);
            Play(leap);
            Step(36);
            Tap(); // 0.05 s before the window
            Step(50);
            Assert.IsTrue(leap.WasTappedTooSoon());
            Assert.IsFalse(leap.WasHitBlocked());
            Assert.AreEqual(lineShown, pool.Spawn(Flow.DialogueBox.kPrefabName, true, Vector3.zero, false) == null,
                            "the pool's one box is out showing the line");
        }

        // The marker goes back to the pool once: by the end of its own hide, however long the move runs on
        // after it, or at the move's end when the move never hid it.
        [Test]
        public void TestMoveEndingLongAfterTheHideLeavesTheMarkerToItsNextUser()
        {
            var leap = BeginAction<LeapStrikeAction>(enemy, hero);
            TargetMarker marker = leap.GetMarker();
            Step(10);
            Run(leap, false); // the hide ended 1.3 s before the move does
            Assert.IsTrue(pool.IsPooled(marker.gameObject));
            var next = pool.SpawnAs<TargetMarker>(LeapStrikeAction.kMarkerPrefab, false);
            Assert.AreSame(marker, next, "the pool's one marker");
            next.Show();
            LogCapture.Start();
            leap.Finish();
            Step(2);
            string log = LogCapture.Stop();
            StringAssert.DoesNotContain("given back twice", log);
            Assert.IsTrue(next.gameObject.activeSelf, "still out for the move that took it");
        }

        [Test]
        public void TestMoveEndingDuringTheHideLetsTheHidePlayOut()
        {
            var leap = BeginAction<LeapStrikeAction>(enemy, hero);
            TargetMarker marker = leap.GetMarker();
            Step(10);
            Play(leap);
            Step(48); // just past the blow
            Assert.IsTrue(marker.IsHiding());
            leap.Finish();
            Step(2);
            Assert.IsTrue(marker.IsHiding() && marker.gameObject.activeSelf, "the hide goes on");
            Step(Mathf.CeilToInt(TargetMarker.kHideSeconds / kFrame) + 2);
            Assert.IsTrue(pool.IsPooled(marker.gameObject));
        }

        [Test]
        public void TestMoveThatNeverHidTheMarkerGivesItBack()
        {
            var leap = BeginAction<DeepLeapStrikeAction>(enemy, hero); // no deep leap clip: ends at once
            TargetMarker marker = leap.GetMarker();
            LogCapture.Start();
            Play(leap);
            LogCapture.Stop();
            leap.Finish();
            Step(2);
            Assert.IsTrue(pool.IsPooled(marker.gameObject));
        }

        [Test]
        public void TestLeapWithoutItsClipSaysSoAndEnds()
        {
            var leap = BeginAction<DeepLeapStrikeAction>(enemy, hero); // no deep leap clip
            LogCapture.Start();
            Play(leap);
            string log = LogCapture.Stop();
            StringAssert.Contains("DeepLeap clip", log);
            Assert.AreEqual(100, hero.stats.values.currentHP);
        }
    }

    [TestFixture]
    public class ComboTests : ActionFixture
    {
        BattleCharacter member, enemy;
        readonly List<string> played = new List<string>();

        [SetUp]
        public void MakeFighters()
        {
            member = MakeFighter("Member", false);
            AddClip(member.animation, "Idle", 10);
            foreach (string clip in new[] {"First", "Middle1", "Middle2", "Final"})
                AddClip(member.animation, clip, 20);
            enemy = MakeFighter("Enemy", true, 1000);
            played.Clear();
            member.animation.ClipStarted += c => played.Add(c.CurrentClip.name);
        }

        static ComboMove Move(string clip) { return new ComboMove {clip = clip, hitFrame = 10, windowLength = 0.35f}; }

        T MakeCombo<T>() where T : BattleAction
        {
            var combo = BeginAction<T>(member, enemy);
            Step(10);
            return combo;
        }

        static void Author(ComboSweepAction combo)
        {
            combo.firstMove = Move("First");
            combo.middleMoves = new List<ComboMove> {Move("Middle1"), Move("Middle2")};
            combo.finalMove = Move("Final");
            combo.maxMoves = 3;
        }

        // Taps in the first taps windows, then lets the next one pass.
        void PlayWithTaps(BattleAction combo, int taps)
        {
            Play(combo);
            for (int frame = 0; frame < 400; ++frame)
            {
                if (combo.IsWindowOpen() && taps > 0)
                {
                    --taps;
                    Tap();
                    continue;
                }
                Step(1);
            }
        }

        [Test]
        public void TestTapsLeadThroughFirstMiddleAndFinalMoves()
        {
            var combo = MakeCombo<ComboSweepAction>();
            Author(combo);
            PlayWithTaps(combo, 3);
            CollectionAssert.AreEqual(new[] {"First", "Middle1", "Final", "Final"}, played.FindAll(n => n != "Idle"));
            Assert.AreEqual("Idle", played[played.Count - 1], "back to the idle clip");
        }

        [Test]
        public void TestMissedWindowEndsTheComboAfterItsMove()
        {
            var combo = MakeCombo<ComboSweepAction>();
            Author(combo);
            int before = enemy.stats.values.currentHP;
            PlayWithTaps(combo, 0);
            CollectionAssert.AreEqual(new[] {"First"}, played.FindAll(n => n != "Idle"));
            Assert.Less(enemy.stats.values.currentHP, before, "the first move hit");
        }

        [Test]
        public void TestFallenTargetKeepsItsEffectsUntilTheComboEnds()
        {
            var combo = MakeCombo<ComboSweepAction>();
            Author(combo);
            enemy.stats.values.currentHP = 1;
            enemy.AddStatusEffect<PoisonEffect>(3, "");
            Play(combo);
            bool heldWhileRunning = false;
            for (int frame = 0; frame < 400; ++frame)
            {
                if (combo.IsWindowOpen())
                {
                    heldWhileRunning = enemy.stats.values.currentHP == 0 && enemy.HasStatusEffect(typeof(PoisonEffect));
                    Tap();
                    continue;
                }
                Step(1);
                if (played.Count > 2)
                    break;
            }
            Assert.IsTrue(heldWhileRunning, "fallen, still poisoned during the combo");
            Step(200);
            Assert.IsFalse(enemy.HasStatusEffect(typeof(PoisonEffect)), "cleared once it ended");
        }

        [Test]
        public void TestDuelEndsOnACounterWithoutAWindow()
        {
            var duel = MakeCombo<ComboDuelAction>();
            duel.firstMove = Move("First");
            duel.finalMove = Move("Final");
            enemy.AddStatusEffect<CounterShieldEffect>(-1, "");
            bool windowSeen = false;
            Play(duel);
            for (int frame = 0; frame < 200; ++frame)
            {
                windowSeen |= duel.IsWindowOpen();
                Step(1);
            }
            Assert.IsFalse(windowSeen);
            CollectionAssert.AreEqual(new[] {"First"}, played.FindAll(n => n == "First" || n == "Final"));
        }
    }
}
