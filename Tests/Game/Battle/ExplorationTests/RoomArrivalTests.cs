using System.Collections;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    // The manager's arrival in a room: the room prepares its listed events and runs them on the manager,
    // input blocked until the room is cleared; frames at 0.1 s.
    [TestFixture]
    public class RoomArrivalTests : SceneFixture
    {
        const float kFrame = 0.1f;
        ExplorationManager manager;

        class SlowRoomEvent : RoomEvent
        {
            public int frames = 3;
            public int prepared;
            public int runs;

            public override void Prepare() { prepared++; }

            public override IEnumerator Run()
            {
                runs++;
                for (int i = 0; i < frames; i++)
                    yield return null;
            }
        }

        [SetUp]
        public void MakeLevel()
        {
            manager = Make("Level").AddComponent<ExplorationManager>();
            manager.UpdateInputState();
            Frames.Run(1, kFrame);
        }

        [TearDown]
        public void ResetShared()
        {
            RoomArrivalTrigger.WorldBusy = false;
            BattleMenuTrigger.menusEnabled = true;
        }

        [Test]
        public void ARoomEnteredRunsItsEventsOnTheManagerAndHoldsInputUntilCleared()
        {
            Room next = Make("Next room").AddComponent<Room>();
            next.transform.position = new Vector3(960f, 0f, 0f);
            SlowRoomEvent waiting = Make("Waiting", next.transform).AddComponent<SlowRoomEvent>();
            next.events.Add(waiting);
            int cleared = 0;
            next.Cleared += () => cleared++;
            Assert.IsTrue(manager.RoomHasPendingEvent(next));

            manager.OnRoomExit(next, Direction.Right, null, null);
            Assert.AreEqual(1, waiting.prepared, "prepared on arrival");
            Assert.AreSame(manager, waiting.controller);
            Frames.Run(2, kFrame);
            Assert.AreEqual(1, waiting.runs);
            Assert.IsFalse(manager.inputEnabled, "the room's events hold input");
            Frames.Run(6, kFrame);
            Assert.AreEqual(1, cleared);
            Assert.IsTrue(waiting.IsDone());
            Assert.IsTrue(manager.inputEnabled);
            Assert.AreEqual(0, manager.GetBlockCount(next));
            Assert.IsFalse(manager.RoomHasPendingEvent(next));
        }
    }
}
