using System.Collections;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    // The three skill panels, each run as a routine on a host object at frames of kFrame seconds with
    // scripted presses, as a battle action runs them.
    [TestFixture]
    public class MinigameTests : SkillFixture
    {
        MonoBehaviour host;
        bool finished;

        [SetUp]
        public void MakeHost()
        {
            NorvoEngine.Random.seed = 7;
            host = Make("Host").AddComponent<SpriteBattleCharacter>();
            finished = false;
        }

        // Started between frames, the routine first looks at input in the frame after this one.
        void Start(IEnumerator routine)
        {
            host.StartCoroutine(Track(routine));
            Step(1);
        }

        IEnumerator Track(IEnumerator routine)
        {
            yield return host.StartCoroutine(routine);
            finished = true;
        }

        // On this platform the tap panel reads fingers: one that lands and lifts within a frame.
        static void TapFinger()
        {
            DeviceInput.Touch(0, (int)TouchPhase.Began, 160, 240);
            Frames.Run(1, kFrame);
            DeviceInput.Touch(0, (int)TouchPhase.Ended, 160, 240);
        }

        // A timing panel whose needle starts at needleX and barely moves; zoneWidth is the zone's width.
        TimingMinigame MakeTiming(float needleX, float zoneWidth)
        {
            var names = new System.Collections.Generic.List<string>(TimingMinigame.zoneSpriteNames);
            names.Add(TimingMinigame.kHitSprite);
            names.Add(TimingMinigame.kMissSprite);
            sp2dSpriteCollectionData collection = MakeCollection(names.ToArray());
            GameObject root = Make("Timing");
            root.SetActive(false);
            TimingMinigame panel = root.AddComponent<TimingMinigame>();
            panel.needle = Make("Needle", root.transform).transform;
            panel.needle.localPosition = new Vector3(needleX, 0, 0);
            panel.needleSpeed = 0.001f;
            panel.zone = MakeSprite("Zone", root.transform, collection);
            panel.zone.scale = new Vector3(zoneWidth, 1, 1);
            panel.zone.gameObject.AddComponent<ColorTint>();
            panel.marker1 = MakeSprite("Marker 1", root.transform, collection);
            panel.marker2 = MakeSprite("Marker 2", root.transform, collection);
            panel.marker3 = MakeSprite("Marker 3", root.transform, collection);
            root.SetActive(true);
            return panel;
        }

        [Test]
        public void TestThreeMissesScoreNothingAndTheZoneNeverNarrows()
        {
            TimingMinigame panel = MakeTiming(500f, 20f);
            Start(panel.Run());
            for (int round = 0; round < 3; ++round)
            {
                Step(2);
                Assert.AreEqual(TimingMinigame.zoneSpriteNames[0], SpriteName(panel.zone));
                Tap();
                Step(10);
            }
            Step(12);
            Assert.IsTrue(finished);
            Assert.AreEqual(0, panel.GetHits());
            foreach (sp2dBaseSprite marker in panel.markers)
                Assert.AreEqual(TimingMinigame.kMissSprite, SpriteName(marker));
            Assert.IsFalse(panel.gameObject.activeSelf, "the panel puts itself away");
        }

        [Test]
        public void TestEachHitMovesToTheNextZoneAndTheThirdReadsNoFourth()
        {
            // A zone of the full 161 units sits at 0 and covers the needle at 0.
            TimingMinigame panel = MakeTiming(0f, 161f);
            Start(panel.Run());
            for (int round = 0; round < 3; ++round)
            {
                Step(2);
                Assert.AreEqual(0f, panel.zone.transform.localPosition.x, 1e-4f);
                Assert.AreEqual(TimingMinigame.zoneSpriteNames[round], SpriteName(panel.zone));
                Tap();
                Step(10);
            }
            Step(12);
            Assert.IsTrue(finished);
            Assert.AreEqual(3, panel.GetHits());
            Assert.AreEqual(TimingMinigame.zoneSpriteNames[2], SpriteName(panel.zone));
            Assert.AreEqual(new Color(1, 1, 1, 0), panel.zone.GetComponent<ColorTint>().GetColor(),
                            "the flashes end clear");

            panel.gameObject.SetActive(true);
            Assert.AreEqual(TimingMinigame.zoneSpriteNames[0], SpriteName(panel.zone), "a new use starts wide");
            Assert.IsFalse(panel.marker1.gameObject.activeSelf);
        }

        [TestCase(-10f, 0f, 10f, true)]
        [TestCase(10f, 0f, 10f, true)]
        [TestCase(10.01f, 0f, 10f, false)]
        [TestCase(-30.5f, -20f, 10f, false)]
        public void TestANeedleOnTheZoneEdgeHits(float needle, float zone, float half, bool hit)
        {
            Assert.AreEqual(hit, TimingMinigame.IsHit(needle, zone, half));
        }

        TapMinigame MakeTap(float maxWidth, float gain, float drain)
        {
            GameObject root = Make("Tap");
            root.SetActive(false);
            TapMinigame panel = root.AddComponent<TapMinigame>();
            panel.bar = Make("Bar", root.transform).AddComponent<sp2dNineSliceSprite>();
            panel.bar.SetDimensions(new Vector2(maxWidth, 10));
            panel.timerBar = Make("Timer", root.transform).AddComponent<sp2dNineSliceSprite>();
            panel.goodMark = Make("Good", root.transform).transform;
            panel.goodMark.localPosition = new Vector3(40, 0, 0);
            panel.bestMark = Make("Best", root.transform).transform;
            panel.bestMark.localPosition = new Vector3(80, 0, 0);
            panel.tapGain = gain;
            panel.drainRate = drain;
            panel.duration = 0.5f;
            root.SetActive(true);
            return panel;
        }

        [Test]
        public void TestTheTimerWaitsForTheFirstTapAndTapsAtTheTopStillCount()
        {
            TapMinigame panel = MakeTap(50f, 30f, 0f);
            Assert.AreEqual(50f, panel.maxWidth);
            Assert.AreEqual(0f, panel.bar.Dimensions.x);
            int tapped = 0;
            panel.Tapped += () => ++tapped;
            Start(panel.Run());
            Step(40);
            Assert.IsFalse(finished, "no tap, no clock");
            Assert.AreEqual(100f, panel.timerBar.transform.localScale.x);
            for (int i = 0; i < 3; ++i)
                TapFinger();
            Assert.AreEqual(3, tapped);
            Assert.AreEqual(50f, panel.bar.Dimensions.x, "the fill stops at the full width");
            Assert.AreEqual(0.7f, panel.timerBar.transform.localScale.x / 100f, 1e-4f, "three frames of 0.5 s ran");
            Step(10);
            Assert.IsTrue(finished);
            Assert.AreEqual(1, panel.GetGrade());
            Assert.IsFalse(panel.timerBar.gameObject.activeSelf);
            Assert.IsTrue(panel.bar.gameObject.activeSelf, "the caller hides the panel");
        }

        // The marks are at 40 and 80: one tap of 40 ends exactly on the good mark.
        [TestCase(1, 0f, 0, 1f, 1f, 1f)]
        [TestCase(1, 40f, 1, 1f, 0.92f, 0.016f)]
        [TestCase(2, 40f, 2, 1f, 0f, 0f)]
        public void TestTheBarEndAgainstTheMarksGivesGradeAndColour(int taps, float gain, int grade, float r, float g,
                                                                     float b)
        {
            TapMinigame panel = MakeTap(200f, gain, 0f);
            Start(panel.Run());
            for (int i = 0; i < taps; ++i)
                TapFinger();
            Color shown = panel.bar.GetColor();
            Assert.AreEqual(r, shown.r, 0.01f);
            Assert.AreEqual(g, shown.g, 0.01f);
            Assert.AreEqual(b, shown.b, 0.01f);
            Step(12);
            Assert.IsTrue(finished);
            Assert.AreEqual(grade, panel.GetGrade());
        }

        [Test]
        public void TestTheBarDrainsButNeverBelowEmpty()
        {
            TapMinigame panel = MakeTap(200f, 10f, 100f);
            Start(panel.Run());
            TapFinger();
            Assert.AreEqual(10f, panel.bar.Dimensions.x, 1e-4f);
            Step(1);
            Assert.AreEqual(5f, panel.bar.Dimensions.x, 1e-4f);
            Step(2);
            Assert.AreEqual(0f, panel.bar.Dimensions.x);
        }

        PowerMinigame MakePower(float startSpeed)
        {
            GameObject root = Make("Power");
            root.SetActive(false);
            PowerMinigame panel = root.AddComponent<PowerMinigame>();
            panel.dial = Make("Dial", root.transform).transform;
            panel.zonesA = Make("Zones A", root.transform);
            panel.zonesB = Make("Zones B", root.transform);
            panel.plainMark = Make("Plain", root.transform);
            panel.plainMark.SetActive(false);
            panel.restAngle = 5f;
            panel.direction = 1;
            panel.startSpeed = startSpeed;
            panel.noFlourish = true;
            panel.goodMinA = -20f;
            panel.goodMaxA = 0f;
            root.SetActive(true);
            return panel;
        }

        [Test]
        public void TestAFingerHeldFromTheStartStopsTheDialOnItsFirstFrameAtFullSpeed()
        {
            PowerMinigame panel = MakePower(300f);
            Assert.AreEqual(5f, panel.dial.transform.localEulerAngles.z, 1e-3f, "each use starts at rest");
            Pointer.Down(0, 0);
            Start(panel.Run());
            // Already at full speed: one turn of at most 300 x kFrame degrees, then it stops.
            float stopped = panel.dial.transform.localEulerAngles.z;
            Assert.That(stopped - 5f, Is.InRange(0.01f, 300f * kFrame + 1e-3f));
            Step(5);
            Assert.AreEqual(stopped, panel.dial.transform.localEulerAngles.z, 1e-4f);
            Pointer.Up();
            Step(40);
            Assert.IsTrue(finished);
            Assert.AreEqual(1, panel.GetScore(), "outside every zone still scores 1");
        }

        [Test]
        public void TestTheDialIgnoresTouchesUntilFullSpeed()
        {
            PowerMinigame panel = MakePower(1f);
            Start(panel.Run());
            Step(20);
            Tap();
            Step(50);
            Assert.IsFalse(finished, "a press before full speed does not stop it");
            Pointer.Down(0, 0);
            Step(1);
            float stopped = panel.dial.transform.localEulerAngles.z;
            Step(3);
            Assert.AreEqual(stopped, panel.dial.transform.localEulerAngles.z, 1e-4f);
            Pointer.Up();
            Step(40);
            Assert.IsTrue(finished);
            Assert.That(panel.GetScore(), Is.InRange(1, 3));
        }

        [TestCase(300f, true)]
        [TestCase(340f, true)]
        [TestCase(299.6f, true)]
        [TestCase(350f, false)]
        [TestCase(299.4f, false)]
        public void TestZoneBoundsAreNormalisedBeforeTheTest(float angle, bool inside)
        {
            Assert.AreEqual(inside, PowerMinigame.InRange(angle, -20f, -60f));
        }

        [Test]
        public void TestAZoneAcrossZeroContainsNothing()
        {
            Assert.IsFalse(PowerMinigame.InRange(0f, 30f, -30f));
            Assert.IsFalse(PowerMinigame.InRange(10f, 30f, -30f));
        }

        [TestCase(0, 10f, 2)]
        [TestCase(0, 50f, 3)]
        [TestCase(0, 100f, 1)]
        [TestCase(1, 10f, 1)]
        [TestCase(1, 100f, 3)]
        public void TestTheLevelPicksTheZonesAndTheGoodZoneIsTestedFirst(int level, float angle, int score)
        {
            PowerMinigame panel = MakePower(1f);
            panel.goodMaxA = 20f;
            panel.goodMinA = 0f;
            panel.bestMaxA = 60f;
            panel.bestMinA = 5f;
            panel.bestMaxB = 120f;
            panel.bestMinB = 90f;
            panel.SetLevel(level);
            Assert.AreEqual(level < 1, panel.zonesA.activeSelf);
            Assert.AreEqual(level >= 1, panel.zonesB.activeSelf);
            Assert.AreEqual(score, panel.ScoreFor(angle));
        }
    }
}
