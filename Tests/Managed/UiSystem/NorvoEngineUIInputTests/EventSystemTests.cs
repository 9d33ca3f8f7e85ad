using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.EventSystems;

namespace NorvoTests
{
    [TestFixture]
    public class EventSystemTests : SceneFixture
    {
        // Destroying a test's event system deactivates its module after any tear-down of this class.
        [SetUp]
        public void ClearLog() { UiLog.Calls.Clear(); }

        RecordingModule AddModule(GameObject holder, string label, bool wantsActivation)
        {
            RecordingModule module = holder.AddComponent<RecordingModule>();
            module.label = label;
            module.wantsActivation = wantsActivation;
            return module;
        }

        [Test]
        public void TheFirstEnabledEventSystemStaysActive()
        {
            EventSystem first = Make("First").AddComponent<EventSystem>();
            GameObject secondHolder = Make("Second");
            EventSystem second = secondHolder.AddComponent<EventSystem>();
            AddModule(secondHolder, "second", true);
            Assert.AreSame(first, EventSystem.activeInstance);
            Frames.Run(1);
            CollectionAssert.IsEmpty(UiLog.Calls, "the idle event system ticks no module");
            first.enabled = false;
            Assert.IsNull(EventSystem.activeInstance, "another does not take over until it is enabled again");
            second.enabled = false;
            second.enabled = true;
            Assert.AreSame(second, EventSystem.activeInstance);
        }

        [Test]
        public void TheEarlierModuleWinsAndTheSwitchFrameProcessesNothing()
        {
            GameObject holder = Make("Events");
            EventSystem events = holder.AddComponent<EventSystem>();
            RecordingModule first = AddModule(holder, "a", true);
            AddModule(holder, "b", true);
            Frames.Run(1);
            CollectionAssert.AreEqual(new[] { "a.update", "b.update", "a.activate" }, UiLog.Calls);
            Assert.AreSame(first, events.activeInputModule);
            UiLog.Calls.Clear();
            Frames.Run(1);
            CollectionAssert.AreEqual(new[] { "a.update", "b.update", "a.process" }, UiLog.Calls);
        }

        [Test]
        public void AModuleAskingForActivationTakesOverAndTheActiveOneRunsWhileNoneAsks()
        {
            GameObject holder = Make("Events");
            EventSystem events = holder.AddComponent<EventSystem>();
            RecordingModule first = AddModule(holder, "a", false);
            RecordingModule second = AddModule(holder, "b", false);
            Frames.Run(1);
            Assert.AreSame(first, events.activeInputModule, "nothing asks: the first supported one");
            second.wantsActivation = true;
            UiLog.Calls.Clear();
            Frames.Run(1);
            CollectionAssert.AreEqual(new[] { "a.update", "b.update", "a.deactivate", "b.activate" }, UiLog.Calls);
            second.wantsActivation = false;
            UiLog.Calls.Clear();
            Frames.Run(1);
            CollectionAssert.AreEqual(new[] { "a.update", "b.update", "b.process" }, UiLog.Calls);
            events.enabled = false;
            Assert.IsNull(events.activeInputModule, "disabling deactivates the module");
            Assert.AreEqual("b.deactivate", UiLog.Calls[UiLog.Calls.Count - 1]);
        }

        [Test]
        public void DisabledAndUnsupportedModulesAreLeftOut()
        {
            GameObject holder = Make("Events");
            EventSystem events = holder.AddComponent<EventSystem>();
            RecordingModule off = AddModule(holder, "off", true);
            RecordingModule unsupported = AddModule(holder, "unsupported", true);
            unsupported.supported = false;
            RecordingModule used = AddModule(holder, "used", false);
            off.enabled = false;
            Frames.Run(1);
            Assert.AreSame(used, events.activeInputModule);
            CollectionAssert.DoesNotContain(UiLog.Calls, "off.update");
        }

        [Test]
        public void AModuleWithoutAnEventSystemLogsOnceAndStaysIdle()
        {
            LogCapture.Start();
            Make("Lonely").AddComponent<RecordingModule>();
            Frames.Run(2);
            string log = LogCapture.Stop();
            Assert.AreEqual(1, System.Text.RegularExpressions.Regex.Matches(log, "0: [^\n]*Lonely").Count, log);
        }

        [Test]
        public void SelectWithoutDataUsesTheSharedData()
        {
            EventSystem events = Make("Events").AddComponent<EventSystem>();
            GameObject target = Make("Target");
            target.AddComponent<EventRecorder>();
            events.Select(target);
            events.Select(null);
            CollectionAssert.AreEqual(new[] { "Target/select", "Target/deselect" }, UiLog.Calls);
            Assert.IsNull(events.selectedObject);
            Assert.AreSame(target, events.previousSelectedObject);
        }

        [Test]
        public void NoPointerIsOverAnythingWithoutAnActiveModule()
        {
            EventSystem events = Make("Events").AddComponent<EventSystem>();
            Assert.IsFalse(events.IsPointerOverObject());
            Assert.IsFalse(events.IsPointerOverObject(3));
        }
    }
}
