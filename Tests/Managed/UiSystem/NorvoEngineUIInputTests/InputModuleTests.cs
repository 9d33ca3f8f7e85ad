using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.EventSystems;

namespace NorvoTests
{
    [TestFixture]
    public class InputModuleTests : SceneFixture
    {
        EventSystem events;
        RecordingModule module;

        [SetUp]
        public void MakeModule()
        {
            GameObject holder = Make("Events");
            events = holder.AddComponent<EventSystem>();
            module = holder.AddComponent<RecordingModule>();
            UiLog.Calls.Clear();
        }

        [TearDown]
        public void ClearLog()
        {
            UiLog.Calls.Clear();
            DeviceInput.Step();
        }

        GameObject Recording(string name, Transform parent = null)
        {
            GameObject made = Make(name, parent);
            made.AddComponent<EventRecorder>();
            return made;
        }

        [TestCase(0.5f, 0.5f, 0.6f, NavDirection.Up)]
        [TestCase(0.3f, 0.4f, 0.6f, NavDirection.None)]
        [TestCase(-1f, 0f, 0.6f, NavDirection.Left)]
        [TestCase(0.7f, -0.2f, 0.6f, NavDirection.Right)]
        [TestCase(0.1f, -0.7f, 0.6f, NavDirection.Down)]
        [TestCase(0f, 0f, 0f, NavDirection.Down)]
        public void DirectionOfTheAxes(float x, float y, float deadZone, NavDirection expected)
        {
            Assert.AreEqual(expected, InputModuleBase.DirectionOf(x, y, deadZone));
        }

        [Test]
        public void TheDefaultDeadZoneIsSixTenths()
        {
            Assert.AreEqual(NavDirection.None, InputModuleBase.DirectionOf(0.59f, 0f));
            Assert.AreEqual(NavDirection.Right, InputModuleBase.DirectionOf(0.61f, 0f));
        }

        [Test]
        public void CommonAncestorOfTwoObjects()
        {
            GameObject root = Make("Root"), a = Make("A", root.transform), c = Make("C", a.transform), d = Make("D", a.transform);
            Assert.AreSame(a, InputModuleBase.CommonAncestor(c, d));
            Assert.AreSame(a, InputModuleBase.CommonAncestor(c, a));
            Assert.IsNull(InputModuleBase.CommonAncestor(c, Make("Elsewhere")));
            Assert.IsNull(InputModuleBase.CommonAncestor(c, null));
        }

        [Test]
        public void MovingToASiblingExitsAndEntersBelowTheCommonParentOnly()
        {
            GameObject root = Recording("Root");
            GameObject a = Recording("A", root.transform);
            GameObject c = Recording("C", a.transform), d = Recording("D", a.transform);
            PointerEventData data = new PointerEventData(events);
            module.Hover(data, c);
            CollectionAssert.AreEqual(new[] { "C/enter", "A/enter", "Root/enter" }, UiLog.Calls, "child first");
            UiLog.Calls.Clear();
            module.Hover(data, d);
            CollectionAssert.AreEqual(new[] { "C/exit", "D/enter" }, UiLog.Calls);
            UiLog.Calls.Clear();
            module.Hover(data, d);
            CollectionAssert.IsEmpty(UiLog.Calls, "the same target again");
            module.Hover(data, null);
            CollectionAssert.AreEqual(new[] { "D/exit", "A/exit", "Root/exit" }, UiLog.Calls);
            Assert.IsNull(data.hoveredObject);
        }

        [TestCase(5f, true, true)]
        [TestCase(4.9f, true, false)]
        [TestCase(0.5f, false, true)]
        public void ADragStartsAtTheThreshold(float moved, bool useThreshold, bool starts)
        {
            Assert.AreEqual(starts, PointerInputModuleBase.ShouldStartDrag(new Vector2(10f, 10f), new Vector2(10f, 10f + moved),
                                                                            5f, useThreshold));
        }

        [Test]
        public void AnUnseenPointerIsOverNothingAndMakesNoData()
        {
            Assert.IsFalse(module.IsPointerOverUIObject(7));
            Assert.IsNull(module.Last(7));
            Assert.AreEqual(0, module.pointerCount);
            PointerEventData data = module.Pointer(7);
            Assert.AreEqual(7, data.pointerId);
            Assert.AreSame(events, data.eventSystem);
            Assert.IsFalse(module.IsPointerOverUIObject(7));
            data.hoveredObject = Make("Under");
            Assert.IsTrue(module.IsPointerOverUIObject(7));
        }

        [TestCase(TouchPhase.Moved, true, false)]
        [TestCase(TouchPhase.Began, true, false)]
        [TestCase(TouchPhase.Canceled, true, true)]
        public void AFingerSeenForTheFirstTimeIsAPressWithoutDelta(TouchPhase phase, bool pressed, bool released)
        {
            DeviceInput.Touch(3, (int)phase, 100f, 200f);
            Touch touch = Input.GetTouch(0);
            bool wasPressed, wasReleased;
            PointerEventData data = module.TouchData(touch, out wasPressed, out wasReleased);
            Assert.AreEqual(pressed, wasPressed);
            Assert.AreEqual(released, wasReleased);
            Assert.AreEqual(Vector2.zero, data.screenDelta);
            Assert.AreEqual(touch.position, data.screenPosition);
            Assert.AreEqual(touch.fingerId, data.pointerId);
        }

        [Test]
        public void ALaterMoveOfTheSameFingerHasADelta()
        {
            DeviceInput.Touch(3, (int)TouchPhase.Began, 100f, 200f);
            bool pressed, released;
            PointerEventData first = module.TouchData(Input.GetTouch(0), out pressed, out released);
            Vector2 start = first.screenPosition;
            DeviceInput.Touch(3, (int)TouchPhase.Moved, 110f, 200f);
            PointerEventData again = module.TouchData(Input.GetTouch(0), out pressed, out released);
            Assert.AreSame(first, again);
            Assert.IsFalse(pressed);
            Assert.AreEqual(Input.GetTouch(0).position - start, again.screenDelta);
            Assert.AreNotEqual(0f, again.screenDelta.x);
        }

        [Test]
        public void ADragPastTheThresholdStartsOnTheDragObjectAndReleasesAnotherPress()
        {
            GameObject dragged = Recording("Dragged"), pressed = Recording("Pressed");
            PointerEventData data = new PointerEventData(events);
            data.dragObject = dragged;
            data.pressedObject = pressed;
            data.clickEligible = true;
            data.pressScreenPosition = new Vector2(0f, 0f);
            data.screenPosition = new Vector2(4f, 0f);
            data.screenDelta = new Vector2(4f, 0f);
            module.Drag(data);
            CollectionAssert.IsEmpty(UiLog.Calls, "4 pixels are below the event system's 5");
            data.screenPosition = new Vector2(6f, 0f);
            data.screenDelta = new Vector2(2f, 0f);
            module.Drag(data);
            CollectionAssert.AreEqual(new[] { "Dragged/dragstart", "Pressed/up", "Dragged/drag" }, UiLog.Calls);
            Assert.IsTrue(data.dragInProgress);
            Assert.IsFalse(data.clickEligible);
            Assert.IsNull(data.pressedObject);
            UiLog.Calls.Clear();
            data.screenDelta = Vector2.zero;
            module.Drag(data);
            CollectionAssert.IsEmpty(UiLog.Calls, "no drag event on a frame without movement");
        }

        [Test]
        public void APressOutsideTheSelectionClearsItAndOneInsideKeepsIt()
        {
            GameObject selected = Recording("Selected");
            GameObject inside = Make("Inside", selected.transform);
            events.Select(selected);
            UiLog.Calls.Clear();
            module.DeselectUnless(inside);
            Assert.AreSame(selected, events.selectedObject);
            module.DeselectUnless(Make("Outside"));
            Assert.IsNull(events.selectedObject);
            CollectionAssert.AreEqual(new[] { "Selected/deselect" }, UiLog.Calls);
        }

        [Test]
        public void ClearingTheSelectionExitsHoversAndDropsAllPointers()
        {
            GameObject hovered = Recording("Hovered"), selected = Recording("Selected");
            module.Hover(module.Pointer(1), hovered);
            module.Pointer(2);
            events.Select(selected);
            UiLog.Calls.Clear();
            module.Clear();
            CollectionAssert.AreEqual(new[] { "Hovered/exit", "Selected/deselect" }, UiLog.Calls);
            Assert.AreEqual(0, module.pointerCount);
            Assert.IsNull(events.selectedObject);
        }

        [Test]
        public void MouseButtonRecordsAreMadeOnceAndReportTheFrame()
        {
            MouseButtonsState buttons = new MouseButtonsState();
            Assert.IsFalse(buttons.AnyPressesThisFrame());
            ButtonPressRecord right = buttons.GetButtonRecord(PointerButton.Right);
            Assert.AreSame(right, buttons.GetButtonRecord(PointerButton.Right));
            Assert.AreEqual(ButtonFrameState.Pressed, right.frameData.frameState, "a new record starts pressed");
            buttons.SetButtonState(PointerButton.Right, ButtonFrameState.Released, null);
            Assert.IsFalse(buttons.AnyPressesThisFrame());
            Assert.IsTrue(buttons.AnyReleasesThisFrame());
            buttons.SetButtonState(PointerButton.Left, ButtonFrameState.PressedAndReleased, null);
            Assert.IsTrue(buttons.AnyPressesThisFrame());
        }

        [Test]
        public void EventDataFromTheModuleAreReusedWithTheConsumedFlagCleared()
        {
            TestModuleData probe = events.gameObject.AddComponent<TestModuleData>();
            BaseEventData first = probe.Base();
            first.Consume();
            Assert.AreSame(first, probe.Base());
            Assert.IsFalse(first.consumed);
            MoveEventData move = probe.Move(0f, -1f);
            Assert.AreEqual(NavDirection.Down, move.moveDirection);
            Assert.AreEqual(new Vector2(0f, -1f), move.moveAxes);
            Assert.AreSame(events, move.eventSystem);
        }

        public class TestModuleData : InputModuleBase
        {
            public override void Process() { }

            public BaseEventData Base() { return GetBaseEventData(); }

            public MoveEventData Move(float x, float y) { return GetMoveEventData(x, y, 0.6f); }
        }
    }
}
