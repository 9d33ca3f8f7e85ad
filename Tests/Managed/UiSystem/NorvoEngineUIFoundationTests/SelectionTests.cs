using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.EventSystems;

namespace NorvoTests
{
    // The selection as event data change it: through their event system's Select.
    [TestFixture]
    public class SelectionTests : SceneFixture
    {
        public class ReselectingHandler : MonoBehaviour, ISelectHandler
        {
            public GameObject other;

            public void OnSelected(BaseEventData eventData) { eventData.selectedObject = other; }
        }

        EventSystem eventSystem;

        [SetUp]
        public void MakeEventSystem() { eventSystem = Make("Events").AddComponent<EventSystem>(); }

        [TearDown]
        public void ClearLog() { HandlerLog.Calls.Clear(); }

        [Test]
        public void SelectingThroughTheDataDeselectsTheOldObjectFirst()
        {
            GameObject first = Make("First"), second = Make("Second");
            first.AddComponent<SelectionHandler>();
            second.AddComponent<SelectionHandler>();
            BaseEventData data = new BaseEventData(eventSystem);
            data.selectedObject = first;
            data.selectedObject = second;
            Assert.AreSame(second, data.selectedObject);
            Assert.AreSame(first, eventSystem.previousSelectedObject);
            CollectionAssert.AreEqual(new[] { "First/select", "First/deselect", "Second/select" }, HandlerLog.Calls);
        }

        [Test]
        public void SelectingTheSelectedObjectSendsNothing()
        {
            GameObject first = Make("First");
            first.AddComponent<SelectionHandler>();
            BaseEventData data = new BaseEventData(eventSystem);
            data.selectedObject = first;
            HandlerLog.Calls.Clear();
            data.selectedObject = first;
            CollectionAssert.IsEmpty(HandlerLog.Calls);
        }

        [Test]
        public void ASelectionFromInsideASelectHandlerIsRefusedAndLogged()
        {
            GameObject first = Make("First"), other = Make("Other");
            first.AddComponent<ReselectingHandler>().other = other;
            LogCapture.Start();
            eventSystem.Select(first, new BaseEventData(eventSystem));
            string log = LogCapture.Stop();
            StringAssert.Contains("0: ", log, "an error record");
            StringAssert.Contains("Other", log);
            Assert.AreSame(first, eventSystem.selectedObject);
            Assert.IsFalse(eventSystem.selectionInProgress);
        }
    }
}
