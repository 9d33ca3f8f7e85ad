using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    [TestFixture]
    public class ManagerTests : UIFixture
    {
        [Test]
        public void TheManagerIsTheOneInstanceAndADuplicateRemovesItself()
        {
            Assert.AreSame(manager, sp2dUIManager.Instance);
            var second = Make("Second").AddComponent<sp2dUIManager>();
            Frames.Run(1, kFrame);
            Assert.IsTrue(second == null, "the duplicate destroyed its component");
            Assert.AreSame(manager, sp2dUIManager.ExistingInstance);
        }

        [Test]
        public void ASecondFingersBeganEndsTheOldPressFirst()
        {
            MakeItem("A", 0, 0);
            MakeItem("B", 3, 0);
            Frames.Run(1, kFrame);
            Finger(0, TouchPhase.Began, 0, 0);
            Finger(1, TouchPhase.Began, 3, 0);
            Assert.AreEqual("A down, A up, A release, B down", Journal());
        }

        [Test]
        public void SwitchingInputOffWhilePressedEndsThePressWithoutAClick()
        {
            sp2dUIItem item = MakeItem("A", 0, 0);
            Frames.Run(1, kFrame);
            Finger(0, TouchPhase.Began, 0, 0);
            manager.InputEnabled = false;
            Assert.AreEqual("A down, A up, A release", Journal());
            Assert.IsFalse(item.IsPressed);
            manager.InputEnabled = true;
        }

        [Test]
        public void TheHigherDepthCameraWinsEvenOverAColliderWithoutAnItem()
        {
            camera.cullingMask = ~(1 << 8);
            MakeItem("A", 0, 0);
            MakeCamera("Front", 5f, sp2dUIRaycastType.Physics3D).cullingMask = 1 << 8;
            GameObject blocker = Make("Blocker");
            blocker.layer = 8;
            blocker.transform.position = new Vector3(0, 0, -1);
            blocker.AddComponent<BoxCollider>();
            Frames.Run(1, kFrame);
            Finger(0, TouchPhase.Began, 0, 0);
            Finger(0, TouchPhase.Ended, 0, 0);
            Assert.AreEqual("", Journal());
        }

        [Test]
        public void ACullingMaskThatExcludesALayerNeverHitsIt()
        {
            camera.cullingMask = ~(1 << 9);
            sp2dUIItem item = MakeItem("A", 0, 0);
            item.gameObject.layer = 9;
            Frames.Run(1, kFrame);
            Finger(0, TouchPhase.Began, 0, 0);
            Finger(0, TouchPhase.Ended, 0, 0);
            Assert.AreEqual("", Journal());
            Assert.IsNull(manager.FindCameraForObject(item.gameObject));
        }

        [Test]
        public void APerspective2DCameraRefusesToRegister()
        {
            GameObject eye = Make("Perspective");
            eye.AddComponent<Camera>().orthographic = false;
            var uiCamera = eye.AddComponent<sp2dUICamera>();
            uiCamera.enabled = false;
            uiCamera.raycastType = sp2dUIRaycastType.Physics2D;
            LogCapture.Start();
            uiCamera.enabled = true;
            string log = LogCapture.Stop();
            StringAssert.Contains(sp2dUIConstants.kPerspective2DCamera, log);
            Assert.IsFalse(uiCamera.enabled);
        }

        [Test]
        public void ATwoDimensionalCameraHitsTwoDimensionalColliders()
        {
            camera.GetComponent<sp2dUICamera>().enabled = false;
            MakeCamera("Flat", 0f, sp2dUIRaycastType.Physics2D);
            GameObject holder = Make("Flat item");
            holder.AddComponent<BoxCollider2D>();
            var item = holder.AddComponent<sp2dUIItem>();
            item.OnClick += () => happened.Add("click");
            Frames.Run(1, kFrame);
            Finger(0, TouchPhase.Began, 0, 0);
            Finger(0, TouchPhase.Ended, 0, 0);
            Assert.AreEqual("click", Journal());
        }

        [Test]
        public void MultiTouchAnswersTheNewestHeldPress()
        {
            manager.UseMultiTouch = true;
            sp2dUIItem item = MakeItem("A", 0, 0);
            Frames.Run(1, kFrame);
            Assert.IsNull(manager.CurrentPressedItem);
            Finger(0, TouchPhase.Began, 0, 0);
            Assert.AreSame(item, manager.CurrentPressedItem);
            Finger(0, TouchPhase.Ended, 0, 0);
            Assert.IsNull(manager.CurrentPressedItem);
            Assert.AreEqual("A down, A up, A click, A release", Journal());
            manager.UseMultiTouch = false;
        }

        [Test]
        public void CancelPressesBelowEndsADescendantsPress()
        {
            sp2dUIItem parent = MakeItem("P", 0, 0);
            sp2dUIItem child = MakeItem("C", 0, 0, parent.transform);
            child.transform.position = new Vector3(0, 0, -0.5f);
            child.SetParentItem(parent);
            Frames.Run(1, kFrame);
            Finger(0, TouchPhase.Began, 0, 0);
            manager.CancelPressesBelow(parent);
            Assert.IsFalse(child.IsPressed);
            Assert.AreEqual("C down, C up", Journal());
        }
    }
}
