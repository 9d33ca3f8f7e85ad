using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.EventSystems;

namespace NorvoTests
{
    [TestFixture]
    public class TouchModuleTests : SceneFixture
    {
        public class ProbedTouchModule : TouchScreenInputModule
        {
            public int fingers { get { return pointerData.Count; } }
        }

        EventSystem events;
        ProbedTouchModule module;
        ScriptedRaycaster raycaster;

        [SetUp]
        public void MakeModule()
        {
            GameObject holder = Make("Events");
            events = holder.AddComponent<EventSystem>();
            module = holder.AddComponent<ProbedTouchModule>();
            raycaster = Make("Caster").AddComponent<ScriptedRaycaster>();
            UiLog.Calls.Clear();
        }

        [TearDown]
        public void LiftFingers()
        {
            DeviceInput.Step();
            UiLog.Calls.Clear();
        }

        // A button under every finger.
        void ButtonUnderFingers()
        {
            GameObject button = Make("Button");
            button.AddComponent<ButtonRecorder>();
            Under(button);
        }

        void Under(GameObject target)
        {
            raycaster.hits.Clear();
            if (target != null)
                raycaster.hits.Add(raycaster.Hit(target));
        }

        [Test]
        public void ATapOnAButtonInAPanel()
        {
            GameObject panel = Make("Panel");
            panel.AddComponent<PanelRecorder>();
            GameObject button = Make("Button", panel.transform);
            button.AddComponent<ButtonRecorder>();
            Under(button);
            DeviceInput.Touch(0, (int)TouchPhase.Ended, 50f, 50f);
            module.Process();
            CollectionAssert.AreEqual(
                new[] { "Button/enter", "Panel/enter", "Button/down", "Button/up", "Button/click 1", "Button/exit" },
                UiLog.Calls);
            Assert.AreEqual(0, module.fingers, "the finger's data goes the frame it lifts");
        }

        [Test]
        public void ACancelledTouchIsReleasedLikeAnEndedOne()
        {
            ButtonUnderFingers();
            DeviceInput.Touch(0, (int)TouchPhase.Began, 50f, 50f);
            module.Process();
            UiLog.Calls.Clear();
            DeviceInput.Touch(0, (int)TouchPhase.Canceled, 50f, 50f);
            module.Process();
            CollectionAssert.AreEqual(new[] { "Button/up", "Button/click 1", "Button/exit" }, UiLog.Calls);
            Assert.AreEqual(0, module.fingers);
        }

        [Test]
        public void AFingerFirstSeenMovingIsAPress()
        {
            ButtonUnderFingers();
            DeviceInput.Touch(0, (int)TouchPhase.Moved, 50f, 50f);
            module.Process();
            CollectionAssert.AreEqual(new[] { "Button/enter", "Button/down" }, UiLog.Calls);
            Assert.AreEqual(1, module.fingers);
        }

        // Hits the left object left of a screen x, the right one from there on.
        public class SplitRaycaster : RaycasterBase
        {
            public float split;
            public GameObject left, right;

            public override Camera viewCamera { get { return null; } }

            public override void Raycast(PointerEventData eventData, System.Collections.Generic.List<RaycastResult> results)
            {
                RaycastResult hit = new RaycastResult();
                hit.hitObject = eventData.screenPosition.x < split ? left : right;
                hit.raycaster = this;
                results.Add(hit);
            }
        }

        [Test]
        public void TwoFingersKeepTheirOwnObjects()
        {
            raycaster.enabled = false;
            SplitRaycaster split = Make("Split").AddComponent<SplitRaycaster>();
            split.left = Make("Left");
            split.left.AddComponent<ButtonRecorder>();
            split.right = Make("Right");
            split.right.AddComponent<ButtonRecorder>();
            DeviceInput.TwoTouches((int)TouchPhase.Began, 20f, 50f, (int)TouchPhase.Began, 200f, 50f);
            split.split = (Input.GetTouch(0).position.x + Input.GetTouch(1).position.x) / 2f;
            int rightFinger = Input.GetTouch(1).fingerId;
            module.Process();
            CollectionAssert.AreEqual(new[] { "Left/enter", "Left/down", "Right/enter", "Right/down" }, UiLog.Calls);
            UiLog.Calls.Clear();
            DeviceInput.TwoTouches((int)TouchPhase.Ended, 20f, 50f, (int)TouchPhase.Stationary, 200f, 50f);
            module.Process();
            CollectionAssert.AreEqual(new[] { "Left/up", "Left/click 1", "Left/exit" }, UiLog.Calls);
            Assert.AreEqual(1, module.fingers, "only the lifted finger is forgotten");
            Assert.IsTrue(module.IsPointerOverUIObject(rightFinger), "the other finger still hovers its object");
        }

        [Test]
        public void NoFingersNoActivationButAnActiveModuleStays()
        {
            Assert.IsFalse(module.ShouldActivateModule());
            DeviceInput.Touch(0, (int)TouchPhase.Stationary, 50f, 50f);
            Assert.IsTrue(module.ShouldActivateModule());
            Frames.Run(1);
            Assert.AreSame(module, events.activeInputModule);
            DeviceInput.Step();
            Frames.Run(1);
            Assert.IsFalse(module.ShouldActivateModule());
            Assert.AreSame(module, events.activeInputModule);
        }

        [Test]
        public void DeactivationExitsEveryFingerAndClearsTheSelection()
        {
            ButtonUnderFingers();
            DeviceInput.Touch(0, (int)TouchPhase.Began, 50f, 50f);
            module.Process();
            UiLog.Calls.Clear();
            module.DeactivateModule();
            CollectionAssert.AreEqual(new[] { "Button/exit" }, UiLog.Calls);
            Assert.AreEqual(0, module.fingers);
        }
    }
}
