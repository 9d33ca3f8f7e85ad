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
    // The juggler's volley, flourish and drop, and the stance shift of the spitting enemy.
    [TestFixture]
    public class JugglerTests : ActionFixture
    {
        const int kFlightFrames = 30;
        StanceBC juggler;
        BattleCharacter first, second;
        readonly List<string> played = new List<string>();

        [SetUp]
        public void MakeJugglerAndParty()
        {
            Make("Rig").AddComponent<CameraRig>();
            played.Clear();
            juggler = BuildCharacter<StanceBC>("Juggler", true, 60);
            juggler.stats.values.attack = 10;
            juggler.transform.position = new Vector3(200f, 0f, 0f);
            AddClip(juggler.animation, "Idle", 10);
            AddClip(juggler.animation, VolleyThrowAction.kThrowClip, 10);
            AddClip(juggler.animation, StanceShiftAction.kStanceClip, 10);
            AddClip(juggler.animation, StanceRecallAction.kRecallClip, 10);
            AddClip(juggler.animation, StanceRecallAction.kRecallEndClip, 6);
            juggler.animation.ClipStarted += c => played.Add(c.CurrentClip.name);
            first = MakeFighter("First", false);
            first.transform.position = new Vector3(-100f, 0f, 0f);
            second = MakeFighter("Second", false);
            second.transform.position = new Vector3(-100f, 60f, 0f);
            foreach (string prefab in VolleyThrowAction.kProjectilePrefabs)
                AnimatedPrefab(prefab, kFlightFrames, 4);
            PooledPrefab<EmptyBattleComponent>(DropProjectilesAction.kBurstPrefab, 4);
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

        VolleyThrowAction BeginVolley(int count, params BattleCharacter[] targets)
        {
            var volley = Make("Volley").AddComponent<VolleyThrowAction>();
            volley.count = count;
            volley.Begin(juggler, new List<BattleCharacter>(targets), controller, null);
            Step(10);
            return volley;
        }

        // Runs the volley to its end, tapping in every window when tapping; answers the windows seen and
        // whether a block star ever showed.
        int RunVolley(VolleyThrowAction volley, bool tapping, out bool starShown)
        {
            Play(volley);
            int windows = 0;
            bool wasOpen = false;
            starShown = false;
            for (int i = 0; i < 300; ++i)
            {
                bool open = volley.IsWindowOpen();
                if (open && !wasOpen)
                    ++windows;
                wasOpen = open;
                starShown |= volley.GetTapStar() && volley.GetTapStar().gameObject.activeSelf;
                if (open && tapping)
                {
                    Tap();
                    wasOpen = false;
                }
                else
                    Step(1);
            }
            return windows;
        }

        [Test]
        public void TestTwoTargetsUnderThreeThrowsAreStruckSecondFirstSecond()
        {
            var volley = BeginVolley(3, first, second);
            bool starShown;
            int windows = RunVolley(volley, false, out starShown);
            CollectionAssert.AreEqual(new[] {second, first, second}, volley.GetStruck());
            Assert.AreEqual(3, windows, "one window per projectile");
            Assert.IsTrue(starShown);
            Assert.Less(first.stats.values.currentHP, 100);
            CollectionAssert.IsEmpty(juggler.GetCreatedObjects(), "nothing blocked, nothing caught");
            volley.Finish();
        }

        // Tapped in every window: the catchable projectiles come back to the juggler, which shows them
        // off in stance 1; the breaking ones burst all the same.
        // Begun with no target, or by another kind, the volley says so once, throws nothing and can still
        // be finished, which puts its projectiles back.
        [TestCase(true)]
        [TestCase(false)]
        public void TestVolleyWithoutATargetOrAJugglerLogsOnceAndThrowsNothing(bool byJuggler)
        {
            BattleCharacter user = byJuggler ? (BattleCharacter)juggler : MakeFighter("Plain", true);
            var volley = Make("Volley").AddComponent<VolleyThrowAction>();
            volley.Begin(user, byJuggler ? new List<BattleCharacter>() : new List<BattleCharacter> {first},
                         controller, null);
            LogCapture.Start();
            Play(volley);
            Step(40);
            string log = LogCapture.Stop();
            Assert.AreEqual(1, ErrorLines(log), log);
            Assert.AreEqual(100, first.stats.values.currentHP);
            foreach (CompositeAnimation projectile in volley.GetProjectiles())
                Assert.IsFalse(projectile.gameObject.activeSelf, "never thrown");
            volley.Finish();
            CollectionAssert.IsEmpty(volley.GetProjectiles());
            Assert.AreEqual(0, BattleAction.running.Count);
        }

        // The first seed whose first n draws give both projectile kinds.
        static int SeedOfMixedDraws(int n)
        {
            for (int seed = 1;; ++seed)
            {
                NorvoEngine.Random.seed = seed;
                int low = 0;
                for (int i = 0; i < n; ++i)
                    if (NorvoEngine.Random.value < 0.5f)
                        ++low;
                if (low > 0 && low < n)
                    return seed;
            }
        }

        [Test]
        public void TestBlockedCatchableProjectilesAreHeldByTheJuggler()
        {
            for (int i = 0; i < 4; ++i)
            {
                GameObject point = Make("Hold " + i);
                point.transform.position = new Vector3(180f + 10f * i, 90f, 0f);
                juggler.holdPoints.Add(point.transform);
            }
            NorvoEngine.Random.seed = SeedOfMixedDraws(4);
            var volley = BeginVolley(4, first);
            int catchable = 0;
            foreach (CompositeAnimation projectile in volley.GetProjectiles())
                if (volley.GetKind(projectile) == VolleyThrowAction.kCatchable)
                    ++catchable;
            Assert.That(catchable, Is.InRange(1, 3), "both kinds drawn");
            bool starShown;
            Assert.AreEqual(4, RunVolley(volley, true, out starShown));
            Assert.AreEqual(catchable, juggler.GetCreatedObjects().Count);
            for (int i = 0; i < catchable; ++i)
                Assert.AreEqual(juggler.holdPoints[i].position, juggler.GetCreatedObjects()[i].transform.position,
                                "each at the hold point of its place");
            Assert.AreEqual(1, juggler.GetStance());
            CollectionAssert.Contains(played, StanceShiftAction.kStanceClip, "the flourish");
            volley.Finish();
            foreach (GameObject held in juggler.GetCreatedObjects())
                Assert.IsTrue(held.activeSelf, "the juggler keeps what it caught");
        }

        [Test]
        public void TestTargetWithBlockingDisabledGetsNoWindowAndNothingIsCaught()
        {
            first.combatFlags.impaired = true;
            var volley = BeginVolley(4, first);
            bool starShown;
            int windows = RunVolley(volley, true, out starShown);
            Assert.AreEqual(0, windows);
            Assert.IsFalse(starShown);
            CollectionAssert.IsEmpty(juggler.GetCreatedObjects());
            Assert.AreEqual(0, juggler.GetStance(), "no flourish");
            Assert.AreEqual(4, volley.GetStruck().Count, "every projectile still strikes");
            volley.Finish();
        }

        static List<Vector3> ActiveBursts()
        {
            var at = new List<Vector3>();
            foreach (EmptyBattleComponent burst in Object.FindObjectsOfType<EmptyBattleComponent>())
                if (burst.gameObject.activeInHierarchy && burst.name == DropProjectilesAction.kBurstPrefab)
                    at.Add(burst.transform.position);
            return at;
        }

        // What the juggler holds bursts where it is and goes back to the pool; holding nothing, the drop
        // only plays its clips. Either way it ends in stance 0.
        [TestCase(0)]
        [TestCase(2)]
        public void TestDropBurstsEveryHeldProjectile(int held)
        {
            juggler.SetStance(1, false);
            var pieces = new List<GameObject>();
            for (int i = 0; i < held; ++i)
            {
                GameObject piece = pool.Spawn(VolleyThrowAction.kProjectilePrefabs[0], false,
                                              new Vector3(150f, 80f + 20f * i, 0f), true);
                juggler.AddCreatedObject(piece);
                pieces.Add(piece);
            }
            var drop = BeginAction<DropProjectilesAction>(juggler);
            Play(drop);
            Step(1);
            var heldAt = new List<Vector3>();
            foreach (GameObject piece in pieces)
                heldAt.Add(piece.transform.position);
            CollectionAssert.AreEquivalent(heldAt, ActiveBursts(), "a burst at each held projectile");
            Step(30);
            CollectionAssert.IsSubsetOf(new[] {StanceRecallAction.kRecallClip, StanceRecallAction.kRecallEndClip},
                                        played);
            CollectionAssert.IsEmpty(juggler.GetCreatedObjects());
            Assert.AreEqual(0, juggler.GetStance());
            foreach (GameObject piece in pieces)
                Assert.IsFalse(piece.activeSelf, "back in the pool");
            drop.Finish();
        }

        [Test]
        public void TestFlourishTakesStanceOneForTheLengthOfItsClip()
        {
            var flourish = BeginAction<JuggleFlourishAction>(juggler);
            Play(flourish);
            Step(2);
            Assert.AreEqual(1, juggler.GetStance());
            Assert.AreEqual(StanceShiftAction.kStanceClip, juggler.animation.CurrentClip.name);
            flourish.Finish();
        }

        [Test]
        public void TestStanceShiftRaisesTheSpittingEnemysShield()
        {
            ShieldStanceBC spitter = BuildCharacter<ShieldStanceBC>("Spitter", true, 40);
            AddClip(spitter.animation, "Idle", 10);
            AddClip(spitter.animation, StanceShiftAction.kStanceClip, 10);
            var shift = BeginAction<StanceShiftAction>(spitter);
            Play(shift);
            Step(2);
            Assert.AreEqual(1, spitter.GetStance());
            Assert.IsNotNull(spitter.GetComponent<ShieldGuard>());
            Assert.AreEqual(StanceShiftAction.kStanceClip, spitter.animation.CurrentClip.name);
            shift.Finish();
        }
    }
}
