using System.Collections;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    // The pointer and the drag band turned by a finger at world points of an orthographic main camera.
    [TestFixture]
    public class AimerTests : SkillFixture
    {
        Camera sceneCamera;

        [SetUp]
        public void MakeCamera()
        {
            GameObject holder = Make("Camera");
            holder.tag = "MainCamera";
            sceneCamera = holder.AddComponent<Camera>();
            sceneCamera.orthographic = true;
            sceneCamera.orthographicSize = 240f;
            holder.transform.position = new Vector3(0, 0, -10);
        }

        void FingerAt(float x, float y)
        {
            Vector3 screen = sceneCamera.WorldToScreenPoint(new Vector3(x, y, 0));
            Pointer.Down(screen.x, screen.y);
        }

        TouchAimer Aimer()
        {
            GameObject holder = Make("Aimer");
            holder.SetActive(false);
            TouchAimer aimer = holder.AddComponent<TouchAimer>();
            holder.SetActive(true);
            return aimer;
        }

        [TestCase(0f, -50f, 330f)]
        [TestCase(0f, 50f, 30f)]
        [TestCase(-50f, 1f, 30f)]
        [TestCase(50f, 20f, 21.80141f)]
        public void TestAnAimerGrabbedAtZeroFollowsTheFingerWithinItsArc(float x, float y, float z)
        {
            TouchAimer aimer = Aimer();
            FingerAt(50, 0);
            Step(1);
            aimer.Grab();
            Assert.IsTrue(aimer.IsReady());
            Assert.AreEqual(0f, aimer.grabAngle, 1e-3f);
            FingerAt(x, y);
            Step(1);
            Assert.AreEqual(z, aimer.transform.localEulerAngles.z, 0.05f);

            aimer.StopAiming();
            FingerAt(50, 0);
            Step(1);
            Assert.AreEqual(z, aimer.transform.localEulerAngles.z, 0.05f, "a lifted finger leaves it");
        }

        [TestCase(180f, 330f)]
        [TestCase(31f, 30f)]
        [TestCase(329f, 330f)]
        [TestCase(30f, 30f)]
        [TestCase(330f, 330f)]
        [TestCase(0f, 0f)]
        public void TestAnglesOutsideTheArcGoToTheNearerBound(float z, float clamped)
        {
            Assert.AreEqual(clamped, TouchAimer.ClampToArc(z, 60f));
        }

        AimArc Arc(bool withIntro)
        {
            GameObject holder = Make("Arc");
            holder.SetActive(false);
            AimArc arc = holder.AddComponent<AimArc>();
            arc.pivot = Make("Pivot").transform;
            arc.pivot.position = new Vector3(-100, 0, 0); // rest length 100
            arc.band = Make("Band", holder.transform).transform;
            arc.touchItem = holder.AddComponent<sp2dUIItem>();
            if (withIntro)
            {
                arc.intro = holder.AddComponent<Animation>();
                var clip = new AnimationClip();
                clip.name = "Intro";
                clip.SetCurve("", typeof(Transform), "m_LocalPosition.z", AnimationCurve.Linear(0f, 0f, 1f, 0f));
                arc.intro.AddClip(clip, "Intro");
                arc.intro.clip = clip;
            }
            return arc;
        }

        void Run(AimArc arc, float limit)
        {
            Make("Runner").AddComponent<SpriteBattleCharacter>().StartCoroutine(arc.Run(limit));
        }

        [Test]
        public void TestADragTurnsTheArcAndTheReleaseEndsIt()
        {
            AimArc arc = Arc(false);
            Run(arc, 0f);
            Assert.AreEqual(100f, arc.restLength, 1e-3f);
            Assert.IsTrue(arc.IsAwaitingRelease());
            FingerAt(50, 0);
            Step(1);
            arc.OnPress();
            FingerAt(-50, -1); // exactly opposite the middle clamps to 330
            Step(1);
            Assert.AreEqual(330f, arc.GetTip().localEulerAngles.z, 0.05f);
            Assert.AreEqual(30f, arc.GetAngle(), 0.05f);
            FingerAt(0, 50);
            Step(1);
            Assert.AreEqual(-30f, arc.GetAngle(), 0.05f);

            arc.OnRelease();
            Assert.IsFalse(arc.IsAwaitingRelease());
            Assert.IsFalse(arc.touchItem.enabled, "no further presses");
            arc.OnPress();
            FingerAt(0, -50);
            Step(1);
            Assert.AreEqual(-30f, arc.GetAngle(), 0.05f, "a press after the release does nothing");
        }

        [Test]
        public void TestAReleaseWithoutAPressDoesNothing()
        {
            AimArc arc = Arc(false);
            Run(arc, 0f);
            arc.OnRelease();
            Assert.IsTrue(arc.IsAwaitingRelease());
            Assert.IsTrue(arc.touchItem.enabled);
        }

        [Test]
        public void TestAPressDuringTheIntroStartsTheDragWithNoHint()
        {
            AimArc arc = Arc(true);
            Run(arc, 30f);
            Assert.IsTrue(arc.intro.isPlaying, "at once");
            Assert.AreEqual(30f, arc.GetTip().localEulerAngles.z, 1e-3f);
            Step(2);
            Assert.IsTrue(arc.intro.isPlaying);
            FingerAt(50, 0);
            arc.OnPress();
            Assert.IsTrue(arc.introSkipped);
            Assert.IsFalse(arc.dragging, "the drag waits for the intro to end");
            Step(2);
            Assert.IsTrue(arc.dragging);
            Assert.IsNull(arc.hint);
            Assert.AreEqual(30f, arc.baseAngle, 0.05f);
        }

        // Rest length 100, stretch range 40, thinnest 0.65.
        [TestCase(80f, 1f, 1f)]
        [TestCase(100f, 1f, 1f)]
        [TestCase(120f, 1.2f, 0.825f)]
        [TestCase(200f, 1.4f, 0.65f)]
        public void TestTheBandStretchesAndThinsOnlyBeyondItsRestLength(float distance, float x, float y)
        {
            AimArc arc = Arc(false);
            arc.restLength = 100f;
            Vector3 scale = arc.BandScale(distance);
            Assert.AreEqual(x, scale.x, 1e-4f);
            Assert.AreEqual(y, scale.y, 1e-4f);
            Assert.AreEqual(1f, scale.z);
        }
    }
}
