using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.EventSystems;

namespace NorvoTests
{
    [TestFixture]
    public class EventDataTests : SceneFixture
    {
        [TearDown]
        public void ClearLog() { HandlerLog.Calls.Clear(); }

        [Test]
        public void NewPointerDataStartsAsALeftMousePointerThatAppliesTheDragThreshold()
        {
            PointerEventData data = new PointerEventData(null);
            Assert.AreEqual(-1, data.pointerId);
            Assert.AreEqual(PointerButton.Left, data.button);
            Assert.IsTrue(data.applyDragThreshold);
            Assert.IsFalse(data.clickEligible);
            Assert.IsFalse(data.dragInProgress);
            Assert.IsFalse(data.consumed);
            Assert.IsFalse(data.currentHit.IsValid());
            MoveEventData move = new MoveEventData(null);
            Assert.AreEqual(NavDirection.None, move.moveDirection);
            Assert.AreEqual(4, (int)NavDirection.None);
        }

        [Test]
        public void PressedObjectKeepsThePreviousPressOnlyOnARealChange()
        {
            GameObject first = Make("First"), second = Make("Second");
            PointerEventData data = new PointerEventData(null);
            data.pressedObject = first;
            data.pressedObject = second;
            Assert.AreSame(first, data.previousPressedObject);
            data.pressedObject = second;
            Assert.AreSame(first, data.previousPressedObject, "setting the same object again changes nothing");
            data.pressedObject = null;
            Assert.IsNull(data.pressedObject);
            Assert.AreSame(second, data.previousPressedObject, "a release records what was pressed");
        }

        [Test]
        public void ConsumeAndResetConsumed()
        {
            BaseEventData data = new BaseEventData(null);
            data.Consume();
            Assert.IsTrue(data.consumed);
            data.ResetConsumed();
            Assert.IsFalse(data.consumed);
        }

        [Test]
        public void MovingAndScrollingNeedANonZeroAmount()
        {
            PointerEventData data = new PointerEventData(null);
            Assert.IsFalse(data.IsMoving());
            Assert.IsFalse(data.IsScrolling());
            data.screenDelta = new Vector2(0f, -0.5f);
            data.scrollAmount = new Vector2(0.25f, 0f);
            Assert.IsTrue(data.IsMoving());
            Assert.IsTrue(data.IsScrolling());
        }

        [Test]
        public void CamerasOfTheHitsComeFromTheirRaycasters()
        {
            PointerEventData data = new PointerEventData(null);
            Assert.IsNull(data.hoverCamera, "an empty result has no raycaster");
            Assert.IsNull(data.pressCamera);
            GameObject eye = Make("Eye");
            Camera camera = eye.AddComponent<Camera>();
            RaycastResult hit = new RaycastResult();
            hit.raycaster = eye.AddComponent<CameraRaycaster>();
            data.currentHit = hit;
            Assert.AreSame(camera, data.hoverCamera);
            Assert.IsNull(data.pressCamera);
        }

        [Test]
        public void ClearEmptiesTheHitButKeepsItsSortingKeys()
        {
            RaycastResult hit = new RaycastResult();
            hit.hitObject = Make("Hit");
            hit.raycaster = Make("Eye").AddComponent<CameraRaycaster>();
            hit.distance = 2.5f;
            hit.order = 4f;
            hit.depth = 6;
            hit.sortingLayer = 3;
            hit.sortingOrder = 7;
            hit.Clear();
            Assert.IsNull(hit.hitObject);
            Assert.IsNull(hit.raycaster);
            Assert.AreEqual(0f, hit.distance);
            Assert.AreEqual(0f, hit.order);
            Assert.AreEqual(0, hit.depth);
            Assert.AreEqual(3, hit.sortingLayer);
            Assert.AreEqual(7, hit.sortingOrder);
        }

        [TestCase(false, false, true)]
        [TestCase(true, false, false)]
        [TestCase(false, true, false)]
        public void AHitIsValidWhileItsObjectAndItsRaycasterLive(bool destroyObject, bool destroyRaycaster, bool valid)
        {
            GameObject target = Make("Hit");
            CameraRaycaster raycaster = Make("Eye").AddComponent<CameraRaycaster>();
            RaycastResult hit = new RaycastResult();
            hit.hitObject = target;
            hit.raycaster = raycaster;
            if (destroyObject)
                Object.DestroyImmediate(target);
            if (destroyRaycaster)
                Object.DestroyImmediate(raycaster);
            Assert.AreEqual(valid, hit.IsValid());
        }

        [Test]
        public void TextFormsNameTheirValues()
        {
            PointerEventData data = new PointerEventData(null);
            data.pressedObject = Make("Pressed");
            StringAssert.Contains("Pressed", data.ToString());
            RaycastResult hit = new RaycastResult();
            Assert.DoesNotThrow(() => hit.ToString(), "an empty result has no raycaster to ask");
            hit.hitObject = Make("Target");
            hit.raycaster = Make("Eye").AddComponent<CameraRaycaster>();
            hit.sortingOrder = 7;
            StringAssert.Contains("Target", hit.ToString());
            StringAssert.Contains("7", hit.ToString());
        }
    }
}
