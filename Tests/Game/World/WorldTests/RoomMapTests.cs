using Flow;
using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class RoomMapTests : RoomFixture
    {
        RoomMap map;

        [SetUp]
        public void MakeMap() { map = Make("Map").AddComponent<RoomMap>(); }

        Room RoomAt(string name, float column, float row)
        {
            Room room = MakeRoom(name, -1);
            room.data.gridPosition = new Vector2(column, row);
            map.Register(room);
            return room;
        }

        [Test]
        public void RegisteringNumbersRoomsAndWidensTheBoundsFromZero()
        {
            Room first = RoomAt("First", 2, 3);
            Room second = RoomAt("Second", 4, 1);
            Assert.AreSame(first, map.entryRoom);
            Assert.AreEqual(0, first.data.index);
            Assert.AreEqual(1, second.data.index);
            Assert.AreSame(map, second.map);
            Assert.AreEqual(new[] {0, 0, 4, 3}, new[] {map.minColumn, map.minRow, map.maxColumn, map.maxRow});
            map.Unregister(first);
            Assert.AreSame(second, map.entryRoom);
            Assert.AreEqual(new[] {0, 0, 4, 1}, new[] {map.minColumn, map.minRow, map.maxColumn, map.maxRow});
            RoomAt("West", -2, -1);
            Assert.AreEqual(-2, map.minColumn);
            Assert.AreEqual(-1, map.minRow);
            Assert.AreEqual(3, map.NextIndex());
        }

        [Test]
        public void FindRoomAtTakesTheRowFirst()
        {
            Room a = RoomAt("Column 1 row 2", 1, 2);
            Room b = RoomAt("Column 2 row 1", 2, 1);
            Assert.AreSame(b, map.FindRoomAt(1, 2));
            Assert.AreSame(a, map.FindRoomAt(2, 1));
            Assert.IsNull(map.FindRoomAt(5, 5));
        }

        [Test]
        public void AnArrivalTriggerWithoutWaypointsActivatesOnAnyArrivalInItsClearedRoom()
        {
            PlayLevel("map");
            Room home = MakeRoom("Home");
            Room elsewhere = MakeRoom("Elsewhere");
            RoomArrivalTrigger trigger = MakeTrigger(home);
            Behaviour target = trigger.target;
            trigger.OnPlayerMoved(home, Direction.Right, null, MakeWaypoint(home, "Any"));
            Assert.IsFalse(trigger.IsActive(), "not before the room is cleared");
            Visit(home);
            Assert.IsTrue(trigger.IsActive());
            Assert.IsTrue(target.enabled);
            trigger.OnPlayerMoved(elsewhere, Direction.Left, null, null);
            Assert.IsFalse(trigger.IsActive());
            Assert.IsFalse(target.enabled);
            Visit(home);
            Assert.IsFalse(trigger.IsActive(), "a clear without an arrival changes nothing");
        }

        [Test]
        public void AnArrivalTriggerWithWaypointsActivatesOnlyAtThem()
        {
            PlayLevel("map");
            Room home = MakeRoom("Home");
            RoomArrivalTrigger trigger = MakeTrigger(home);
            RoomWaypoint chosen = MakeWaypoint(home, "Chosen");
            trigger.waypoints.Add(chosen);
            trigger.OnPlayerMoved(home, Direction.Up, null, MakeWaypoint(home, "Other"));
            Visit(home);
            Assert.IsFalse(trigger.IsActive());
            trigger.OnPlayerMoved(home, Direction.Up, null, chosen);
            Visit(home);
            Assert.IsTrue(trigger.IsActive());
            Assert.IsNull(trigger.arrivalWaypoint);
        }

        RoomArrivalTrigger MakeTrigger(Room room)
        {
            GameObject holder = Make("Trigger", room.transform);
            holder.AddComponent<Sortable>();
            return holder.AddComponent<RoomArrivalTrigger>();
        }
    }
}
