using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // The enemies' own blows: a pounce, a walk-up blow, the double strikes and the bite: each window ends
    // on its blow, and each move leaves its user home, facing as it started.
    [TestFixture]
    public class MeleeStrikeTests : EnemyMoveFixture
    {
        [SetUp]
        public void MakeTarget() { MakeHero(); }

        // The pounce lands at frame 45 of its clip (2.25 s); the window closes there.
        [TestCase(false)]
        [TestCase(true)]
        public void TestPounceClosesItsWindowOnLandingAndGoesHome(bool tapped)
        {
            var enemy = Enemy<BattleCharacter>("Pouncer");
            AddClip(enemy.animation, PounceStrikeAction.kPounceClip, 74);
            var pounce = BeginAction<PounceStrikeAction>(enemy, hero);
            Step(10);
            int hp = hero.stats.values.currentHP;
            float landed = -1f, start = Time.time;
            List<Window> windows = Run(pounce, 90, tapped ? new[] {0} : new int[0], () => {
                if (landed < 0f && hero.stats.values.currentHP != hp)
                    landed = Time.time - start;
            });
            Assert.AreEqual(45 * kFrame + kLead, pounce.GetCueTime(), 1e-4f);
            Assert.AreEqual(1, windows.Count);
            Assert.AreEqual(45 * kFrame, landed, 2 * kFrame + 1e-4f, "lands 9 frames after frame 36");
            Assert.AreEqual(landed - 0.35f, windows[0].opened, kFrame + 1e-4f);
            if (!tapped)
                Assert.AreEqual(landed, windows[0].closed, 1e-4f, "closes in the frame of landing");
            Assert.AreEqual(tapped, pounce.WasHitBlocked());
            Assert.AreEqual(new Vector3(200f, 0f, 0f), enemy.transform.position, "back home");
            Assert.AreEqual("Idle", enemy.animation.CurrentClip.name);
        }

        void Walker(BattleCharacter enemy)
        {
            enemy.movement = enemy.gameObject.AddComponent<MovementControls>();
            enemy.movement.animation = enemy.animation;
            enemy.movement.facing = enemy.facingSource;
        }

        [TestCase(false)]
        [TestCase(true)]
        public void TestWalkUpBlowLandsOnItsHitFrameAndEndsFacingAsItStarted(bool tapped)
        {
            var enemy = Enemy<BattleCharacter>("Walker");
            Walker(enemy);
            AddClip(enemy.animation, StrikeAction.kAttackClip, 40);
            AddClip(enemy.animation, MovementControls.kWalkClip, 10);
            var blow = Make("WalkUp").AddComponent<WalkUpBlockStrikeAction>();
            blow.approachOffsetX = 10f;
            blow.approachOffsetY = 4f;
            blow.Begin(enemy, new List<BattleCharacter> {hero}, controller, null);
            Step(10);
            Vector3 approach = hero.GetStrikePosition() + new Vector3(-10f, 4f, 0f);
            float travel = enemy.movement.GetTravelTime(approach);
            Vector3 closest = enemy.transform.position;
            int hp = hero.stats.values.currentHP;
            float struck = -1f, start = Time.time;
            List<Window> windows = Run(blow, 160, tapped ? new[] {0} : new int[0], () => {
                if (Vector3.Distance(enemy.transform.position, approach) < Vector3.Distance(closest, approach))
                    closest = enemy.transform.position;
                if (struck < 0f && hero.stats.values.currentHP != hp)
                    struck = Time.time - start;
            });
            Assert.AreEqual(travel + 35 * kFrame + kLead, blow.GetCueTime(), 1e-4f);
            Assert.AreEqual(approach, closest, "walks to the point off the target's front");
            Assert.AreEqual(1, windows.Count);
            if (!tapped)
                Assert.AreEqual(struck, windows[0].closed, 1e-4f, "the window closes on the blow");
            Assert.AreEqual(windows[0].opened + 0.35f, struck, kFrame + 1e-4f);
            Assert.AreEqual(tapped, blow.WasHitBlocked());
            Assert.AreEqual(new Vector3(200f, 0f, 0f), enemy.transform.position, "back home");
            Assert.AreEqual(Direction.Left, enemy.facingSource.direction, "facing as it started");
            Assert.IsTrue(enemy.animation.GetRepeat());
        }

        // Both cues wait from the start; a blocked first blow ends the strike and its second cue is never
        // heard. The three double strikes share the rule.
        [TestCase(typeof(DoubleStrikeAction), true, 1)]
        [TestCase(typeof(DoubleStrikeAction), false, 2)]
        [TestCase(typeof(JumpDoubleStrikeAction), true, 1)]
        [TestCase(typeof(JumpDoubleStrikeAction), false, 2)]
        [TestCase(typeof(DoubleStrikeAllAction), true, 1)]
        [TestCase(typeof(DoubleStrikeAllAction), false, 2)]
        public void TestSecondBlowFollowsOnlyAnUnblockedFirst(System.Type move, bool blockFirst, int blows)
        {
            Make("Sound Manager").AddComponent<SoundManager>();
            SoundManager.GetInstance().AddClip(AudioClip.Create("Cue", 44100, 1, 44100, false, false),
                                               BattleAction.kDefaultCueSound);
            var enemy = Enemy<BattleCharacter>("Striker");
            AddClip(enemy.animation, DoubleStrikeAction.kFirstBlowClip, 30);
            AddClip(enemy.animation, DoubleStrikeAction.kSecondBlowClip, 20);
            var strike = (DoubleStrikeAction)Make(move.Name).AddComponent(move);
            strike.Begin(enemy, new List<BattleCharacter> {hero}, controller, null);
            Step(10);
            int hp = hero.stats.values.currentHP;
            bool cueStopped = false;
            float start = Time.time;
            List<Window> windows = Run(strike, 120, blockFirst ? new[] {0} : new int[0], () => {
                if (!SoundManager.GetInstance().HasKey(DoubleStrikeAction.kSecondCueKey) &&
                    Time.time - start < strike.GetSecondCueTime())
                    cueStopped = true;
            });
            Assert.AreEqual(strike.firstHitFrame * kFrame + kLead, strike.GetCueTime(), 1e-4f);
            Assert.AreEqual((30 + strike.secondHitFrame) * kFrame + kLead, strike.GetSecondCueTime(), 1e-4f);
            Assert.AreEqual(blows, windows.Count);
            Assert.AreEqual(blows, strike.GetBlows());
            Assert.AreEqual(blockFirst, cueStopped, "stopped before it sounds only after a blocked first blow");
            Assert.Less(hero.stats.values.currentHP, hp);
            Assert.AreEqual(new Vector3(200f, 0f, 0f), enemy.transform.position, "back home");
            Assert.AreEqual(Direction.Left, enemy.facingSource.direction);
            Assert.IsTrue(enemy.animation.GetRepeat());
            Assert.AreEqual("Idle", enemy.animation.CurrentClip.name);
        }

        // The jump double strike's blow sounds come from its frame handler: frame 1 of the first blow clip,
        // frame 4 of the second.
        [Test]
        public void TestJumpDoubleStrikePlaysEachBlowSoundAtItsFrame()
        {
            Make("Sound Manager").AddComponent<SoundManager>();
            var enemy = Enemy<BattleCharacter>("Jumper");
            AddClip(enemy.animation, DoubleStrikeAction.kFirstBlowClip, 30);
            AddClip(enemy.animation, DoubleStrikeAction.kSecondBlowClip, 20);
            var jump = Make("Jump").AddComponent<JumpDoubleStrikeAction>();
            jump.firstSound = AudioClip.Create("First", 4410, 1, 44100, false, false);
            jump.secondSound = AudioClip.Create("Second", 4410, 1, 44100, false, false);
            jump.Begin(enemy, new List<BattleCharacter> {hero}, controller, null);
            Step(10);
            var heard = new Dictionary<AudioClip, string>();
            Run(jump, 120, new int[0], () => {
                foreach (AudioSource source in Object.FindObjectsOfType<AudioSource>())
                    if (source.clip && !heard.ContainsKey(source.clip))
                        heard[source.clip] = enemy.animation.CurrentClip.name + " " +
                                              enemy.animation.GetActiveAnimation().currentFrame;
            });
            Assert.AreEqual(DoubleStrikeAction.kFirstBlowClip + " 1", heard[jump.firstSound]);
            Assert.AreEqual(DoubleStrikeAction.kSecondBlowClip + " 4", heard[jump.secondSound]);
            Assert.AreEqual(2, jump.GetBlows());
        }

        // The single-target double strikes zoom the camera in for the blows and back out after them; the
        // strike on all leaves the camera alone.
        [TestCase(typeof(DoubleStrikeAction), true)]
        [TestCase(typeof(JumpDoubleStrikeAction), true)]
        [TestCase(typeof(DoubleStrikeAllAction), false)]
        public void TestDoubleStrikeZoomsInForItsBlowsAndBackOut(System.Type move, bool zooms)
        {
            CameraRig rig = Make("Rig").AddComponent<CameraRig>();
            float zoom = rig.GetZoomOffset();
            var enemy = Enemy<BattleCharacter>("Striker");
            AddClip(enemy.animation, DoubleStrikeAction.kFirstBlowClip, 30);
            AddClip(enemy.animation, DoubleStrikeAction.kSecondBlowClip, 20);
            GameObject holder = Make(move.Name);
            holder.AddComponent<ActionCameraZoom>().zoomAmount = 0.3f;
            var strike = (DoubleStrikeAction)holder.AddComponent(move);
            strike.Begin(enemy, new List<BattleCharacter> {hero}, controller, null);
            Step(10);
            bool zoomedAtABlow = false;
            int blows = 0;
            Run(strike, 120, new int[0], () => {
                if (strike.GetBlows() == blows)
                    return;
                blows = strike.GetBlows();
                zoomedAtABlow |= Mathf.Abs(rig.GetZoomOffset() - zoom) > 1e-3f;
            });
            Assert.AreEqual(2, blows);
            Assert.AreEqual(zooms, zoomedAtABlow);
            Assert.AreEqual(zoom, rig.GetZoomOffset(), 1e-4f, "the camera is back");
        }

        // Against several, the tap blocks for those who can: the second blow follows when the last one
        // struck did not block.
        [TestCase(false, 2)]
        [TestCase(true, 1)]
        public void TestStrikeOnAllFollowsUpUnlessTheLastStruckBlocked(bool blockerLast, int blows)
        {
            BattleCharacter other = MakeFighter("Other", false, 1000);
            other.combatFlags.canBlock = false;
            var enemy = Enemy<BattleCharacter>("Striker");
            AddClip(enemy.animation, DoubleStrikeAction.kFirstBlowClip, 30);
            AddClip(enemy.animation, DoubleStrikeAction.kSecondBlowClip, 20);
            var strike = Make("All").AddComponent<DoubleStrikeAllAction>();
            var struck = blockerLast ? new List<BattleCharacter> {other, hero} : new List<BattleCharacter> {hero, other};
            strike.Begin(enemy, struck, controller, null);
            Assert.AreEqual(2, strike.GetTapStars().Count, "a star for each target");
            Step(10);
            Run(strike, 120, 0);
            Assert.AreEqual(blows, strike.GetBlows());
            Assert.Less(other.stats.values.currentHP, 1000);
            Assert.Less(hero.stats.values.currentHP, 1000);
        }

        // A bite clip of 200 frames: the leap lands at frame 33, bites at the listed frames while held, and
        // the release plays from frame 163.
        BiteHoldAction Bite(int taps, params int[] hitFrames)
        {
            var enemy = Enemy<BattleCharacter>("Biter");
            AddClip(enemy.animation, BiteHoldAction.kBiteClip, 200);
            GameObject prefab = Make(BiteHoldAction.kStrugglePrefab);
            prefab.SetActive(false);
            prefab.AddComponent<Animator>().runtimeAnimatorController =
                AnimatorHost.MakeControllerWithBaseStates("Struggle", BiteHoldAction.kOtherStruggleState);
            pool.Preload(prefab, 1);
            var bite = Make("Bite").AddComponent<BiteHoldAction>();
            bite.tapsMin = taps;
            bite.tapsMax = taps + 1;
            bite.hitFrames.AddRange(hitFrames);
            bite.Begin(enemy, new List<BattleCharacter> {hero}, controller, null);
            Assert.AreEqual(taps, bite.tapsLeft, "drawn from tapsMin up to tapsMax - 1");
            Step(10);
            return bite;
        }

        [Test]
        public void TestBiteHoldsUntilItsFramesRunOutThenGoesHome()
        {
            Make("Sound Manager").AddComponent<SoundManager>();
            BiteHoldAction bite = Bite(50, 60, 80, 100);
            bite.holdLoop = AudioClip.Create("Hold", 4410, 1, 44100, false, false);
            int hp = hero.stats.values.currentHP;
            bool heldWithStruggle = false, loopWhileHeld = true;
            List<Window> windows = Run(bite, 260, new int[0], () => {
                heldWithStruggle |= bite.IsHolding() && bite.GetStruggleEffect().gameObject.activeSelf;
                loopWhileHeld &= bite.IsHolding() == SoundManager.GetInstance().HasKey(BiteHoldAction.kHoldLoopKey);
            });
            Assert.IsTrue(loopWhileHeld, "the hold loop sounds exactly while the victim is held");
            Assert.AreEqual(1, windows.Count, "one window, on the landing");
            Assert.AreEqual(33 * kFrame, windows[0].closed, 2 * kFrame + 1e-4f);
            Assert.AreEqual(3, bite.GetBites(), "one bite per listed frame");
            Assert.Less(hero.stats.values.currentHP, hp);
            Assert.IsTrue(heldWithStruggle, "the struggle shows while held");
            Assert.IsFalse(bite.IsHolding());
            Assert.IsFalse(bite.GetStruggleEffect().gameObject.activeSelf, "hidden at the release");
            Assert.AreEqual(new Vector3(200f, 0f, 0f), bite.GetUser().transform.position, "back home");
            Assert.AreEqual((100 + 200 - 163) * kFrame, moveEnded, 2 * kFrame + 1e-4f,
                            "the last bite releases: the clip plays out from frame 163 while the enemy goes home");
        }

        // Each mouse press while held is one tap; the taps used up before the first listed frame free the
        // victim with no bite at all, a press short of that leaves the bites to come.
        [TestCase(3, 3, 0)]
        [TestCase(4, 3, 2)]
        public void TestTappingFreeTheVictimBeforeTheFirstBite(int taps, int presses, int bites)
        {
            BiteHoldAction bite = Bite(taps, 60, 80); // no hold loop: nothing to play or stop
            int hp = hero.stats.values.currentHP;
            LogCapture.Start();
            Play(bite);
            Step(40);
            Assert.IsTrue(bite.IsHolding());
            for (int i = 0; i < presses; ++i)
            {
                Tap();
                Step(1);
            }
            Assert.AreEqual(taps - presses, bite.tapsLeft);
            Step(220);
            string log = LogCapture.Stop();
            StringAssert.DoesNotContain("cannot play", log);
            StringAssert.DoesNotContain("no sound is playing", log);
            Assert.AreEqual(bites, bite.GetBites());
            Assert.AreEqual(bites == 0, hero.stats.values.currentHP == hp);
            Assert.AreEqual(new Vector3(200f, 0f, 0f), bite.GetUser().transform.position, "back home");
        }
    }
}
