using System.Collections;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    // The world's busy flag and the manager's input block around a tap point's event: given back when
    // the event ends and on every other way out.
    [TestFixture]
    public class WorldBusyTests : SceneFixture
    {
        const float kFrame = 0.1f;
        ExplorationManager manager;

        // Runs for the given number of frames; a negative count never ends.
        class TimedEvent : WorldEvent
        {
            public int frames = -1;

            public override IEnumerator Run()
            {
                for (int i = 0; frames < 0 || i < frames; i++)
                    yield return null;
            }
        }

        [SetUp]
        public void MakeLevel()
        {
            RoomArrivalTrigger.WorldBusy = false;
            manager = Make("Level").AddComponent<ExplorationManager>();
            manager.UpdateInputState();
            Frames.Run(1, kFrame);
        }

        [TearDown]
        public void Idle()
        {
            RoomArrivalTrigger.WorldBusy = false;
            BattleMenuTrigger.menusEnabled = true;
        }

        RoomTapPoint MakeTapPoint(int frames)
        {
            GameObject holder = Make("Tap point");
            RoomTapPoint point = holder.AddComponent<RoomTapPoint>();
            TimedEvent happening = Make("Event").AddComponent<TimedEvent>();
            happening.frames = frames;
            point.eventObject = happening;
            Frames.Run(1, kFrame);
            return point;
        }

        [Test]
        public void AnEventThatEndsGivesTheWorldBack()
        {
            RoomTapPoint point = MakeTapPoint(3);
            point.OnTapped();
            Assert.IsTrue(RoomArrivalTrigger.WorldBusy);
            Assert.IsFalse(manager.IsInputEnabled());
            Frames.Run(6, kFrame);
            Assert.IsFalse(RoomArrivalTrigger.WorldBusy);
            Assert.IsTrue(manager.IsInputEnabled());
            Assert.IsTrue(point.eventObject.IsDone());
        }

        [TestCase(false)]
        [TestCase(true)]
        public void AnEventCutOffWithItsTapPointGivesTheWorldBack(bool destroyed)
        {
            RoomTapPoint point = MakeTapPoint(-1);
            point.OnTapped();
            Frames.Run(2, kFrame);
            Assert.IsTrue(RoomArrivalTrigger.WorldBusy);
            if (destroyed)
                Object.DestroyImmediate(point.gameObject);
            else
                point.gameObject.SetActive(false);
            Assert.IsFalse(RoomArrivalTrigger.WorldBusy);
            Assert.AreEqual(0, manager.GetBlockCount(manager));
            Assert.IsTrue(manager.IsInputEnabled());
        }

        [Test]
        public void ANewLevelStartsWithTheWorldIdle()
        {
            RoomArrivalTrigger.WorldBusy = true;
            Make("Next level").AddComponent<RoomMap>();
            Assert.IsFalse(RoomArrivalTrigger.WorldBusy);
        }
    }
}
