using System.Collections.Generic;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class RoomTests : RoomFixture
    {
        Room centre;

        [SetUp]
        public void MakeCentre()
        {
            PlayLevel("rooms");
            centre = MakeRoom("Centre", 4);
        }

        // Neighbour on side d with its waypoint on the side facing this room.
        Room Link(Direction d)
        {
            Room other = MakeRoom("Neighbour " + d);
            RoomWaypoint facing = MakeWaypoint(other, "Facing waypoint");
            switch (d)
            {
            case Direction.Up:
                centre.data.neighbour1 = other;
                other.data.waypoint3 = facing;
                break;
            case Direction.Right:
                centre.data.neighbour2 = other;
                other.data.waypoint4 = facing;
                break;
            case Direction.Down:
                centre.data.neighbour3 = other;
                other.data.waypoint1 = facing;
                break;
            default:
                centre.data.neighbour4 = other;
                other.data.waypoint2 = facing;
                break;
            }
            return other;
        }

        [Test]
        public void AnExitIsOpenWithANeighbourItsFacingWaypointAndNoBlock()
        {
            foreach (Direction d in new[] {Direction.Up, Direction.Right, Direction.Down, Direction.Left})
                Assert.IsFalse(centre.CanExit(d), "no neighbour " + d);
            Room up = Link(Direction.Up);
            Link(Direction.Right);
            Link(Direction.Down);
            Link(Direction.Left);
            foreach (Direction d in new[] {Direction.Up, Direction.Right, Direction.Down, Direction.Left})
                Assert.IsTrue(centre.CanExit(d), d.ToString());
            centre.data.blocked2 = true;
            Assert.IsFalse(centre.CanExit2());
            Assert.IsTrue(centre.CanExit(Direction.Up));
            up.data.waypoint3 = null;
            centre.data.waypoint1 = MakeWaypoint(centre, "Own waypoint");
            Assert.IsFalse(centre.CanExit1(), "a neighbour without the opposite waypoint is never enterable");
            Assert.IsTrue(centre.IsNeighbour(up));
            Assert.IsFalse(centre.IsNeighbour(centre));
        }

        [TestCase(0)]
        [TestCase(7)]
        [TestCase(-1)]
        public void OtherDirectionValuesAnswerAsTheLeftExit(int value)
        {
            Assert.IsFalse(centre.CanExit((Direction)value));
            Link(Direction.Left);
            Assert.IsTrue(centre.CanExit((Direction)value));
            centre.data.blocked4 = true;
            Assert.AreEqual(centre.CanExit4(), centre.CanExit((Direction)value));
        }

        [Test]
        public void ARoomWithEveryEventDoneClearsAtOnceAndStillRecordsItsVisit()
        {
            ScriptedEvent done = AddEvent(centre, "Done");
            done.done = true;
            int cleared = 0;
            centre.Cleared += () => cleared++;
            centre.Enter();
            IEnumeratorAssert(centre);
            Assert.AreEqual(1, cleared);
            CollectionAssert.IsEmpty(log, "nothing prepared or run");
            CollectionAssert.AreEqual(new[] {4}, Progress.GetCurrentRecord().visitedRooms);
            Assert.AreEqual(1, centre.GetClearCount());
        }

        static void IEnumeratorAssert(Room room)
        {
            Assert.IsFalse(room.RunEvents().MoveNext(), "the routine ends in its first step");
        }

        [Test]
        public void EventsArePreparedOnArrivalAndRunOneAfterAnother()
        {
            ScriptedEvent first = AddEvent(centre, "First");
            first.runFrames = 2;
            AddEvent(centre, "Second");
            centre.events.Insert(1, null);
            int cleared = 0;
            centre.Cleared += () => cleared++;
            Visit(centre);
            CollectionAssert.AreEqual(new[] {"First init", "First prepare", "Second init", "Second prepare",
                                             "First run", "First complete", "Second run", "Second complete"},
                                      log);
            Assert.IsTrue(first.roomAndControllerSetInPrepare);
            Assert.AreEqual(1, cleared);
            Assert.IsFalse(centre.HasUnfinishedEvents());
        }

        [Test]
        public void TheFirstVisitSoundPlaysUntilTheFirstEventRunCompletes()
        {
            SoundManager sounds = SoundManager.GetInstance();
            sounds.minimumRepeatInterval = 0f;
            var clips = new List<AudioClip>();
            for (int i = 1; i <= 3; i++)
            {
                AudioClip clip = AudioClip.Create(Room.kFirstVisitSoundPrefix + i, 44100, 1, 44100, false, false);
                Keep(clip);
                clips.Add(clip);
                sounds.AddClip(clip, clip.name);
            }
            try
            {
                centre.Enter();
                Assert.AreEqual(1, PlayingOf(sounds, clips), "first arrival");
                centre.Enter();
                Assert.AreEqual(1, PlayingOf(sounds, clips), "arrived again before the events were through");
                IEnumeratorAssert(centre);
                centre.Enter();
                Assert.AreEqual(0, PlayingOf(sounds, clips), "after the first completed visit");
            }
            finally
            {
                foreach (AudioClip clip in clips)
                    sounds.RemoveClip(clip.name);
            }
        }

        // Sources now playing one of the clips; stops everything, so each count is of one arrival.
        static int PlayingOf(SoundManager sounds, List<AudioClip> clips)
        {
            int count = 0;
            foreach (AudioSource source in sounds.GetComponentsInChildren<AudioSource>(true))
                if (source.isPlaying && clips.Contains(source.clip))
                    count++;
            sounds.StopAll();
            return count;
        }

        [Test]
        public void ACoveredRoomFadesItsCoverOutOnEntryAndBackOnRestore()
        {
            sp2dSprite cover = Make("Cover", centre.transform).AddComponent<sp2dSprite>();
            cover.SetColor(new Color(0.2f, 0.3f, 0.4f, 1f));
            centre.coverSprites.Add(cover);
            centre.hasCover = true;
            centre.Enter();
            Frames.Run(15, 0.05f);
            Assert.AreEqual(new Color(0.2f, 0.3f, 0.4f, 0f), cover.GetColor(), "0.1 s delay and 0.5 s fade");
            IEnumeratorAssert(centre);
            CollectionAssert.AreEqual(new[] {4}, Progress.GetCurrentRecord().coveredRoomsVisited);
            centre.RestoreCover();
            Frames.Run(10, 0.05f);
            Assert.AreEqual(0f, cover.GetColor().a, 1e-6f, "not before the 1 s delay");
            Frames.Run(25, 0.05f);
            Assert.AreEqual(1f, cover.GetColor().a, 1e-6f);
        }

        [Test]
        public void CollectingChildrenListsTheIncludedSortablesUnderTheRoomOnly()
        {
            Sortable direct = Make("Direct", centre.transform).AddComponent<Sortable>();
            direct.sortingEnabled = false;
            GameObject inner = Make("Inner", direct.transform);
            inner.SetActive(false);
            Sortable deep = inner.AddComponent<Sortable>();
            Sortable excluded = Make("Excluded", inner.transform).AddComponent<Sortable>();
            excluded.sortingEnabled = false;
            Sortable outsider = Make("Outsider").AddComponent<Sortable>();
            centre.sortables.Add(outsider);
            centre.sortables.Add(null);
            LogCapture.Start();
            centre.CollectChildren();
            StringAssert.Contains("Outsider", LogCapture.Stop());
            CollectionAssert.AreEqual(new[] {direct, deep}, centre.sortables);
        }

        [Test]
        public void MissingSortablesAndCoversArePrunedWithAWarning()
        {
            GameObject holder = Make("Pruned");
            holder.SetActive(false);
            Room room = holder.AddComponent<Room>();
            room.sortables.Add(null);
            room.sortables.Add(Make("Kept").AddComponent<Sortable>());
            room.coverSprites.Add(null);
            LogCapture.Start();
            holder.SetActive(true);
            string printed = LogCapture.Stop();
            Assert.AreEqual(1, room.sortables.Count);
            Assert.AreEqual(0, room.coverSprites.Count);
            StringAssert.Contains("missing sortable was taken out of the list of Pruned", printed);
            StringAssert.Contains("missing cover sprite was taken out of the list of Pruned", printed);
        }

        [Test]
        public void AnActiveRoomsSortablesAreInTheMapsSorter()
        {
            RoomMap map = Make("Map").AddComponent<RoomMap>();
            GameObject holder = Make("Sorted");
            holder.SetActive(false);
            Room room = holder.AddComponent<Room>();
            room.map = map;
            Sortable own = Make("Own", holder.transform).AddComponent<Sortable>();
            room.sortables.Add(own);
            holder.SetActive(true);
            List<Sortable> sorted = map.GetSorter().GetSortables();
            CollectionAssert.AreEqual(new[] {own}, sorted);
            Sortable added = Make("Added").AddComponent<Sortable>();
            room.AddSortable(added);
            room.AddSortable(added);
            room.AddSortable(null);
            CollectionAssert.AreEqual(new[] {own, added}, sorted);
            holder.SetActive(false);
            CollectionAssert.IsEmpty(sorted);
        }
    }
}
