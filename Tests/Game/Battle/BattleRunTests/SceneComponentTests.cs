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
        public void TestDragZoomZoomsOnlyOnceInputIsEnabled()
        {
            GameObject holder = Make("Drag Camera");
            holder.SetActive(false);
            holder.AddComponent<Camera>();
            GameCamera gameCamera = holder.AddComponent<GameCamera>();
            DragZoomCamera drag = holder.AddComponent<DragZoomCamera>();
            holder.SetActive(true);
            gameCamera.SetZoom(2f);
            DeviceInput.Key(kMiddleButton, true);
            Step(1);
            DeviceInput.Key(kMiddleButton, false);
            Assert.AreEqual(2f, gameCamera.GetZoom(), "no zoom before SetInputEnabled");
            drag.SetInputEnabled(true);
            DeviceInput.Key(kMiddleButton, true);
            Step(1);
            Assert.AreEqual(1f, gameCamera.GetZoom());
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
    }
}
