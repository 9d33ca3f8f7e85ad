using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class RoomEventTests : RoomFixture
    {
        Room room;

        [SetUp]
        public void MakeRoom()
        {
            PlayLevel("events");
            room = MakeRoom("Room");
        }

        int RunsOf(ScriptedEvent roomEvent) { return log.FindAll(line => line == roomEvent.name + " run").Count; }

        [Test]
        public void ARepeatableEventRunsOnEveryCompletedVisit()
        {
            ScriptedEvent again = AddEvent(room, "Again", "again-id", true, true);
            for (int i = 0; i < 3; i++)
                Visit(room);
            Assert.AreEqual(3, RunsOf(again));
            Assert.IsTrue(room.HasUnfinishedEvents(), "a repeatable event never becomes done");
            Assert.IsFalse(Progress.IsDoneEvent("again-id"), "nothing recorded");
        }

        [Test]
        public void AnEventNotSavedWhenDonePlaysOncePerRunOfTheProgram()
        {
            ScriptedEvent once = AddEvent(room, "Once", "once-id");
            Visit(room);
            Visit(room);
            Assert.AreEqual(1, RunsOf(once));
            Assert.IsFalse(Progress.IsDoneEvent("once-id"));

            SaveAndRestart();
            Progress.LoadSaved();
            PlayLevel("events");
            Room restarted = MakeRoom("Restarted");
            ScriptedEvent again = AddEvent(restarted, "Once again", "once-id");
            Assert.IsFalse(again.IsDone(), "no record after a restart");
        }

        [Test]
        public void AnEventSavedWhenDoneStaysDoneAfterARestartAndSharesItsId()
        {
            AddEvent(room, "Saved", "shared-id", true);
            Visit(room);
            Assert.IsTrue(Progress.IsDoneEvent("shared-id"));

            SaveAndRestart();
            Progress.LoadSaved();
            PlayLevel("events");
            Room restarted = MakeRoom("Restarted");
            ScriptedEvent twin = AddEvent(restarted, "Twin", "shared-id");
            Assert.IsTrue(twin.IsDone());
            Visit(restarted);
            Assert.AreEqual(0, RunsOf(twin));
        }

        [Test]
        public void AnEmptyIdIsNeverRecorded()
        {
            ScriptedEvent anonymous = AddEvent(room, "Anonymous", "", true);
            Visit(room);
            Assert.IsTrue(anonymous.IsDone());
            CollectionAssert.IsEmpty(Progress.GetCurrentRecord().doneEvents);
        }

        [Test]
        public void AnEventWhoseCompleteSkipsTheBaseIsPreparedAndRunAgain()
        {
            ScriptedEvent lost = AddEvent(room, "Lost", "lost-id", true);
            lost.completes = false;
            Visit(room);
            log.Clear();
            Visit(room);
            CollectionAssert.AreEqual(new[] {"Lost init", "Lost prepare", "Lost run", "Lost complete"}, log);
            lost.completes = true;
            Visit(room);
            log.Clear();
            Visit(room);
            CollectionAssert.IsEmpty(log);
        }

        [Test]
        public void AnEventDoneDuringAnotherEventsRunIsSkipped()
        {
            ScriptedEvent first = AddEvent(room, "First");
            ScriptedEvent second = AddEvent(room, "Second");
            first.runFrames = 1;
            room.Enter();
            System.Collections.IEnumerator run = room.RunEvents();
            run.MoveNext();
            second.done = true;
            while (run.MoveNext()) {}
            Assert.AreEqual(0, RunsOf(second));
            CollectionAssert.Contains(log, "Second prepare");
        }

        [Test]
        public void EnsureIdMakesAGuidOnceAndKeepsASetId()
        {
            ScriptedEvent fresh = AddEvent(room, "Fresh");
            fresh.EnsureId();
            string made = fresh.eventId;
            StringAssert.IsMatch("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[0-9a-f]{4}-[0-9a-f]{12}$", made);
            fresh.EnsureId();
            Assert.AreEqual(made, fresh.eventId);
            ScriptedEvent other = AddEvent(room, "Other");
            other.EnsureId();
            Assert.AreNotEqual(made, other.eventId);
        }

        [Test]
        public void DetachTakesTheEventOutOfItsRoom()
        {
            ScriptedEvent detached = AddEvent(room, "Detached");
            detached.Detach();
            CollectionAssert.DoesNotContain(room.events, detached);
            Assert.AreSame(room, detached.room, "found from the event's object");
        }
    }
}
