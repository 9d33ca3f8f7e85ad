using Battle;
using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class SceneComponentTests : BattleFixture
    {
        const int kMiddleButton = 325; // key code of mouse button 2

        [TearDown]
        public void ReleaseKeys() { DeviceInput.Key(kMiddleButton, false); }

        SlidingPanelPair MakePanels()
        {
            GameObject root = Make("Panels");
            root.SetActive(false);
            SlidingPanelPair panels = root.AddComponent<SlidingPanelPair>();
            panels.panelA = Make("Top", root.transform).transform;
            panels.panelB = Make("Bottom", root.transform).transform;
            panels.panelB.localPosition = new Vector3(0f, 100f, 0f);
            root.SetActive(true);
            Step(1);
            return panels;
        }

        [Test]
        public void TestOpeningTwiceSlidesOnce()
        {
            SlidingPanelPair panels = MakePanels();
            Assert.IsFalse(panels.panelA.gameObject.activeSelf, "hidden at start-up");
            panels.Open();
            panels.Open();
            Assert.AreEqual(1, Lerpwork.GetTweenersByTarget(panels.panelA, false).Count);
            Step(5);
            Assert.AreEqual(new Vector3(0f, -100f, 0f), panels.panelA.localPosition);
            Assert.AreEqual(new Vector3(0f, 100f, 0f), panels.panelB.localPosition);
            Assert.IsTrue(panels.IsOpen());
        }

        [Test]
        public void TestClosingHidesThePanelsAfterTheSlide()
        {
            SlidingPanelPair panels = MakePanels();
            panels.Close();
            Assert.AreEqual(0, Lerpwork.GetTweenersByTarget(panels.panelA, false).Count, "closed panels do nothing");
            panels.Open();
            Step(5);
            panels.Close();
            Assert.IsFalse(panels.IsOpen());
            Assert.IsTrue(panels.panelB.gameObject.activeSelf, "shown while sliding out");
            Step(5);
            Assert.IsFalse(panels.panelB.gameObject.activeSelf);
            Assert.AreEqual(new Vector3(0f, 100f, 0f), panels.panelA.localPosition);
        }

        [Test]
        public void TestReopeningWhileClosingKeepsThePanelsShown()
        {
            SlidingPanelPair panels = MakePanels();
            panels.Open();
            Step(5);
            panels.Close();
            Step(1);
            panels.Open();
            Step(10);
            Assert.IsTrue(panels.IsOpen());
            Assert.IsTrue(panels.panelA.gameObject.activeSelf, "the earlier close does not hide open panels");
            Assert.IsTrue(panels.panelB.gameObject.activeSelf);
            Assert.AreEqual(new Vector3(0f, -100f, 0f), panels.panelA.localPosition);
        }

        // A cut-scene's bars on an object with a panel pair slide as the pair; the scene waits the pair's slide.
        [Test]
        public void TestCinemaBarsSlideThroughTheirPanelPair()
        {
            GameObject root = Make("Bars");
            root.SetActive(false);
            SlidingPanelPair panels = root.AddComponent<SlidingPanelPair>();
            panels.panelA = Make("Top", Make("Top Edge", root.transform).transform).transform;
            panels.panelB = Make("Bottom", Make("Bottom Edge", root.transform).transform).transform;
            panels.panelB.localPosition = new Vector3(0f, 45f, 0f);
            panels.slideDuration = 0.1f;
            CinemaBars bars = root.AddComponent<CinemaBars>();
            root.SetActive(true);
            Step(1);
            Assert.AreEqual(0.1f, bars.duration, "the bars last as long as the slide");
            bars.Show();
            Assert.IsTrue(panels.IsOpen());
            Assert.IsTrue(panels.panelA.gameObject.activeSelf);
            Step(10);
            Assert.AreEqual(new Vector3(0f, -45f, 0f), panels.panelA.localPosition);
            Assert.AreEqual(new Vector3(0f, 45f, 0f), panels.panelB.localPosition);
            bars.Hide();
            Assert.IsFalse(bars.IsShown());
            Step(10);
            Assert.IsFalse(panels.IsOpen());
            Assert.IsFalse(panels.panelA.gameObject.activeSelf, "hidden once slid out");
            Assert.AreEqual(new Vector3(0f, 45f, 0f), panels.panelA.localPosition);
        }

        [Test]
        public void TestDragZoomZoomsOnlyOnceInputIsEnabled()
        {
            GameObject holder = Make("Drag Camera");
            holder.SetActive(false);
            holder.AddComponent<Camera>();
            GameCamera gameCamera = holder.AddComponent<GameCamera>();
            DragZoomCamera drag = holder.AddComponent<DragZoomCamera>();
            holder.SetActive(true);
            gameCamera.SetZoomFactor(2f);
            DeviceInput.Key(kMiddleButton, true);
            Step(1);
            DeviceInput.Key(kMiddleButton, false);
            Assert.AreEqual(2f, gameCamera.GetZoomFactor(), "no zoom before SetInputEnabled");
            drag.SetInputEnabled(true);
            DeviceInput.Key(kMiddleButton, true);
            Step(1);
            Assert.AreEqual(1f, gameCamera.GetZoomFactor());
        }

        [Test]
        public void TestTweenMoverIsMovingUntilAnyMoveCompletes()
        {
            TweenMover mover = Make("Mover").AddComponent<TweenMover>();
            mover.MoveTo(new Vector2(10f, 0f), 0.1f);
            mover.MoveTo(new Vector2(0f, 10f), 1f);
            Assert.IsTrue(mover.IsMoving());
            Step(4);
            Assert.IsFalse(mover.IsMoving(), "the first completion clears the flag");
        }

        [Test]
        public void TestFollowerKeepsItsDepth()
        {
            Transform target = Make("Target").transform;
            target.position = new Vector3(3f, 4f, 50f);
            FollowTarget2D follower = Make("Follower").AddComponent<FollowTarget2D>();
            follower.transform.position = new Vector3(0f, 0f, -5f);
            follower.target = target;
            follower.offset = new Vector2(1f, -1f);
            Step(1);
            Assert.AreEqual(new Vector3(4f, 3f, -5f), follower.transform.position);
        }

        [Test]
        public void TestOpenEndedShakeLastsUntilStopped()
        {
            CameraShaker shaker = Make("Shaken").AddComponent<CameraShaker>();
            shaker.rotationAmplitude = new Vector3(0f, 0f, 10f);
            Quaternion rest = shaker.transform.rotation;
            shaker.StartShake(new Vector3(1f, 1f, 0f), false);
            Step(20);
            Assert.IsTrue(shaker.IsShaking(), "damping 1 never settles");
            shaker.StopShake();
            Assert.IsFalse(shaker.IsShaking());
            Assert.AreEqual(rest, shaker.transform.rotation);
            shaker.StopShake(); // nothing runs: nothing happens
        }

        [Test]
        public void TestTimedShakeEndsAtItsRotation()
        {
            CameraShaker shaker = Make("Shaken").AddComponent<CameraShaker>();
            shaker.rotationAmplitude = new Vector3(0f, 0f, 10f);
            shaker.transform.rotation = Quaternion.Euler(0f, 0f, 30f);
            Quaternion rest = shaker.transform.rotation;
            shaker.Shake(0.2f, new Vector3(2f, 2f, 0f), false, 0.9f);
            Step(2);
            Assert.AreNotEqual(rest, shaker.transform.rotation);
            Step(5);
            Assert.IsFalse(shaker.IsShaking());
            Assert.Less(Quaternion.Angle(rest, shaker.transform.rotation), 0.01f, "degrees");
            Assert.AreEqual(1f, shaker.damping, "the damping is reset after each shake");
        }
    }
}
