using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.EventSystems;

namespace NorvoTests
{
    // The mouse and keyboard module in running frames: the engine's input state changes between them.
    [TestFixture]
    public class MouseModuleTests : SceneFixture
    {
        const int kRightArrow = 275;
        const float kFrame = 0.06f;

        EventSystem events;
        MouseKeyboardInputModule module;
        ScriptedRaycaster raycaster;

        [SetUp]
        public void MakeModule()
        {
            GameObject holder = Make("Events");
            events = holder.AddComponent<EventSystem>();
            module = holder.AddComponent<MouseKeyboardInputModule>();
            module.allowOnMobile = true;
            raycaster = Make("Caster").AddComponent<ScriptedRaycaster>();
            // The switch frame, then a frame that makes the mouse pointers' data.
            DeviceInput.Mouse(10f, 10f);
            Frames.Run(2, kFrame);
            Assert.AreSame(module, events.activeInputModule);
            UiLog.Calls.Clear();
        }

        [TearDown]
        public void ReleaseInput()
        {
            Pointer.Up();
            DeviceInput.Key(kRightArrow, false);
            Frames.Run(1, kFrame);
            UiLog.Calls.Clear();
        }

        void Under(GameObject target)
        {
            raycaster.hits.Clear();
            if (target != null)
                raycaster.hits.Add(raycaster.Hit(target));
        }

        GameObject Button(string name, Transform parent = null)
        {
            GameObject button = Make(name, parent);
            button.AddComponent<ButtonRecorder>();
            return button;
        }

        [Test]
        public void WithoutAllowOnMobileTheModuleIsNeverChosen()
        {
            module.allowOnMobile = false;
            events.enabled = false;
            events.enabled = true;
            DeviceInput.Mouse(30f, 30f);
            Frames.Run(2, kFrame);
            Assert.IsNull(events.activeInputModule);
        }

        [Test]
        public void AQuietFrameSendsNothing()
        {
            Under(Button("Button"));
            DeviceInput.Mouse(12f, 10f);
            Frames.Run(1, kFrame);
            CollectionAssert.AreEqual(new[] { "Button/enter" }, UiLog.Calls);
            UiLog.Calls.Clear();
            Frames.Run(2, kFrame);
            CollectionAssert.IsEmpty(UiLog.Calls);
        }

        [Test]
        public void PressAndReleaseInOneFrameSendDownUpAndClick()
        {
            Under(Button("Button"));
            Pointer.Down(10f, 10f);
            Pointer.Up();
            Frames.Run(1, kFrame);
            CollectionAssert.AreEqual(new[] { "Button/down", "Button/up", "Button/click 1", "Button/enter" }, UiLog.Calls);
        }

        // In a window the left button is also a finger, which the touch module after this one wants while it is
        // down: a press held still must stay this module's, or its release is nobody's.
        [Test]
        public void APressHeldStillStaysWithThisModuleBeforeATouchModule()
        {
            events.gameObject.AddComponent<TouchScreenInputModule>();
            Under(Button("Button"));
            Pointer.Down(10f, 10f);
            DeviceInput.Touch(0, (int)TouchPhase.Began, 10f, 10f);
            Frames.Run(1, kFrame);
            DeviceInput.Touch(0, (int)TouchPhase.Stationary, 10f, 10f);
            Frames.Run(3, kFrame);
            Assert.AreSame(module, events.activeInputModule);
            Pointer.Up();
            DeviceInput.Touch(0, (int)TouchPhase.Ended, 10f, 10f);
            Frames.Run(1, kFrame);
            DeviceInput.Step();
            CollectionAssert.AreEqual(new[] { "Button/down", "Button/enter", "Button/up", "Button/click 1" }, UiLog.Calls);
        }

        [TestCase(0.29f, 2)]
        [TestCase(0.31f, 1)]
        public void QuickPressesOfOneObjectCountUp(float apart, int count)
        {
            Under(Button("Button"));
            Pointer.Down(10f, 10f);
            Pointer.Up();
            Frames.Run(1, apart);
            UiLog.Calls.Clear();
            Pointer.Down(10f, 10f);
            Pointer.Up();
            Frames.Run(1, apart);
            CollectionAssert.Contains(UiLog.Calls, "Button/click " + count);
        }

        [Test]
        public void APressDraggedOntoAnotherObjectDropsThereWithoutAClick()
        {
            GameObject area = Make("Area");
            area.AddComponent<DragRecorder>();
            GameObject a = Button("A", area.transform);
            GameObject b = Make("B");
            b.AddComponent<DropRecorder>();
            Under(a);
            Pointer.Down(10f, 10f);
            Frames.Run(1, kFrame);
            Under(b);
            DeviceInput.Mouse(30f, 10f);
            Frames.Run(1, kFrame);
            Pointer.Up();
            Frames.Run(1, kFrame);
            CollectionAssert.AreEqual(new[] { "A/down", "Area/candidate", "A/enter", "A/exit", "Area/dragstart", "A/up",
                                              "Area/drag", "B/drop", "Area/dragend" },
                                      UiLog.Calls);
        }

        [Test]
        public void AHeldAxisRepeatsAtTheRateAndAFreshPressMovesAtOnce()
        {
            GameObject widget = Make("Widget");
            widget.AddComponent<NavigationRecorder>();
            events.Select(widget);
            UiLog.Calls.Clear();
            DeviceInput.Key(kRightArrow, true);
            Frames.Run(5, kFrame);
            CollectionAssert.AreEqual(new[] { "Widget/tick", "Widget/move Right", "Widget/tick", "Widget/tick", "Widget/move Right",
                                              "Widget/tick", "Widget/tick", "Widget/move Right" },
                                      UiLog.Calls);
        }

        [Test]
        public void AConsumedUpdateEventBlocksNavigation()
        {
            GameObject widget = Make("Widget");
            widget.AddComponent<NavigationRecorder>().consumeTick = true;
            events.Select(widget);
            UiLog.Calls.Clear();
            DeviceInput.Key(kRightArrow, true);
            Frames.Run(1, kFrame);
            CollectionAssert.AreEqual(new[] { "Widget/tick" }, UiLog.Calls);
        }

        [Test]
        public void ActivationSelectsTheInitialSelectionAndDeactivationClearsIt()
        {
            GameObject widget = Make("Widget");
            events.initialSelection = widget;
            module.DeactivateModule();
            module.ActivateModule();
            Assert.AreSame(widget, events.selectedObject);
            module.DeactivateModule();
            Assert.IsNull(events.selectedObject);
            module.ActivateModule();
            Assert.AreSame(widget, events.selectedObject, "the previous selection comes back");
        }
    }
}
