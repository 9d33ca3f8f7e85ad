using System;
using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.EventSystems;

namespace NorvoTests
{
    [TestFixture]
    public class CallbackTableTests : SceneFixture
    {
        readonly List<string> ran = new List<string>();

        static PointerEventData Pointer() { return new PointerEventData(null); }

        // Each event's delivery, with the kind of entry it must run.
        public static readonly object[] Events = {
            new object[] { EventCallbackKind.PointerEnter, (Func<GameObject, bool>)(o => EventDispatcher.Deliver(o, Pointer(), EventDispatcher.pointerEnterHandler)) },
            new object[] { EventCallbackKind.PointerExit, (Func<GameObject, bool>)(o => EventDispatcher.Deliver(o, Pointer(), EventDispatcher.pointerExitHandler)) },
            new object[] { EventCallbackKind.PointerDown, (Func<GameObject, bool>)(o => EventDispatcher.Deliver(o, Pointer(), EventDispatcher.pointerDownHandler)) },
            new object[] { EventCallbackKind.PointerUp, (Func<GameObject, bool>)(o => EventDispatcher.Deliver(o, Pointer(), EventDispatcher.pointerUpHandler)) },
            new object[] { EventCallbackKind.PointerClick, (Func<GameObject, bool>)(o => EventDispatcher.Deliver(o, Pointer(), EventDispatcher.pointerClickHandler)) },
            new object[] { EventCallbackKind.Drag, (Func<GameObject, bool>)(o => EventDispatcher.Deliver(o, Pointer(), EventDispatcher.dragHandler)) },
            new object[] { EventCallbackKind.Drop, (Func<GameObject, bool>)(o => EventDispatcher.Deliver(o, Pointer(), EventDispatcher.dropHandler)) },
            new object[] { EventCallbackKind.Scroll, (Func<GameObject, bool>)(o => EventDispatcher.Deliver(o, Pointer(), EventDispatcher.scrollHandler)) },
            new object[] { EventCallbackKind.SelectedTick, (Func<GameObject, bool>)(o => EventDispatcher.Deliver(o, new BaseEventData(null), EventDispatcher.updateSelectedHandler)) },
            new object[] { EventCallbackKind.Select, (Func<GameObject, bool>)(o => EventDispatcher.Deliver(o, new BaseEventData(null), EventDispatcher.selectHandler)) },
            new object[] { EventCallbackKind.Deselect, (Func<GameObject, bool>)(o => EventDispatcher.Deliver(o, new BaseEventData(null), EventDispatcher.deselectHandler)) },
            new object[] { EventCallbackKind.Move, (Func<GameObject, bool>)(o => EventDispatcher.Deliver(o, new MoveEventData(null), EventDispatcher.moveHandler)) },
            new object[] { EventCallbackKind.DragCandidate, (Func<GameObject, bool>)(o => EventDispatcher.Deliver(o, Pointer(), EventDispatcher.initializePotentialDragHandler)) },
            new object[] { EventCallbackKind.DragStart, (Func<GameObject, bool>)(o => EventDispatcher.Deliver(o, Pointer(), EventDispatcher.beginDragHandler)) },
            new object[] { EventCallbackKind.DragEnd, (Func<GameObject, bool>)(o => EventDispatcher.Deliver(o, Pointer(), EventDispatcher.endDragHandler)) },
            new object[] { EventCallbackKind.Submit, (Func<GameObject, bool>)(o => EventDispatcher.Deliver(o, new BaseEventData(null), EventDispatcher.submitHandler)) },
            new object[] { EventCallbackKind.Cancel, (Func<GameObject, bool>)(o => EventDispatcher.Deliver(o, new BaseEventData(null), EventDispatcher.cancelHandler)) },
        };

        EventCallbackEntry Entry(EventCallbackKind kind, string name)
        {
            EventCallbackEntry entry = new EventCallbackEntry();
            entry.eventKind = kind;
            entry.callbacks.AddListener(data => ran.Add(name));
            return entry;
        }

        [TearDown]
        public void ClearRuns() { ran.Clear(); }

        [TestCaseSource("Events")]
        public void EachEventRunsTheEntriesOfItsOwnKind(EventCallbackKind kind, Func<GameObject, bool> deliver)
        {
            EventCallbackTable table = Make("Table").AddComponent<EventCallbackTable>();
            table.entries = new List<EventCallbackEntry>();
            foreach (EventCallbackKind each in Enum.GetValues(typeof(EventCallbackKind)))
                table.entries.Add(Entry(each, each.ToString()));
            Assert.IsTrue(deliver(table.gameObject), "the table handles every event");
            CollectionAssert.AreEqual(new[] { kind.ToString() }, ran);
        }

        [Test]
        public void ATableWithoutEntriesIgnoresEvents()
        {
            EventCallbackTable table = Make("Table").AddComponent<EventCallbackTable>();
            Assert.IsNull(table.entries);
            Assert.DoesNotThrow(() => table.OnPointerClicked(Pointer()));
        }

        [Test]
        public void EntriesOfOneKindRunInListOrderAndNullCallbacksAreSkipped()
        {
            EventCallbackTable table = Make("Table").AddComponent<EventCallbackTable>();
            EventCallbackEntry empty = Entry(EventCallbackKind.PointerClick, "never");
            empty.callbacks = null;
            table.entries = new List<EventCallbackEntry> {
                Entry(EventCallbackKind.PointerClick, "first"), empty, Entry(EventCallbackKind.PointerDown, "press"),
                Entry(EventCallbackKind.PointerClick, "second")
            };
            PointerEventData data = Pointer();
            table.OnPointerClicked(data);
            CollectionAssert.AreEqual(new[] { "first", "second" }, ran);
            Assert.IsFalse(data.consumed, "the table does not consume the event");
        }

        [Test]
        public void EntriesAddedDuringAWalkWaitForTheNextEvent()
        {
            EventCallbackTable table = Make("Table").AddComponent<EventCallbackTable>();
            EventCallbackEntry adding = Entry(EventCallbackKind.Submit, "adding");
            adding.callbacks.AddListener(data => table.entries.Add(Entry(EventCallbackKind.Submit, "added")));
            table.entries = new List<EventCallbackEntry> { adding };
            table.OnSubmitted(new BaseEventData(null));
            CollectionAssert.AreEqual(new[] { "adding" }, ran);
            ran.Clear();
            table.entries.RemoveAt(0);
            table.OnSubmitted(new BaseEventData(null));
            CollectionAssert.AreEqual(new[] { "added" }, ran);
        }

        [Test]
        public void ANewEntryAnswersClicksWithAnEmptyCallbackList()
        {
            EventCallbackEntry entry = new EventCallbackEntry();
            Assert.AreEqual(EventCallbackKind.PointerClick, entry.eventKind);
            Assert.IsNotNull(entry.callbacks);
            Assert.AreEqual(0, entry.callbacks.GetPersistentEventCount());
        }
    }
}
