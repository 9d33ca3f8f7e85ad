using System.Collections.Generic;
using NorvoEngine;

namespace World
{
    // The rooms of one level on their grid, with the bounds of the grid and the depth sorter of the active
    // rooms' sortables. Register, Unregister and FindRoomAt are authoring operations: levels are stored
    // with their results. Sits on the exploration manager's object, where the rooms find it.
    public class RoomMap : MonoBehaviour
    {
        const string kRegisteredLog = "RoomMap: registered room ";

        public Room entryRoom;
        public List<Room> rooms = new List<Room>();
        public List<Vector2> positions = new List<Vector2>();
        readonly DepthSorter sorter = new DepthSorter();
        // Seconds of scaled time between two depth sorts; 0 sorts every frame.
        public float sortInterval;
        public int minColumn;
        public int minRow;
        public int maxColumn;
        public int maxRow;
        public int nextIndex;

        // A new level starts with the world idle, whatever the last one left behind.
        void Awake() { RoomArrivalTrigger.WorldBusy = false; }

        void Start()
        {
            sorter.interval = sortInterval;
            StartSorting();
        }

        public void StartSorting() { StartCoroutine(sorter.CreateSortRoutine(this)); }

        public DepthSorter GetSorter() { return sorter; }

        public int NextIndex() { return nextIndex++; }

        public void Register(Room room)
        {
            if (!room)
                return;
            if (rooms.Count == 0)
                entryRoom = room;
            Vector2 at = room.data.gridPosition;
            rooms.Add(room);
            positions.Add(at);
            room.map = this;
            room.data.index = NextIndex();
            Debug.Log(kRegisteredLog + room.data.index);
            Widen(at);
        }

        public void Unregister(Room room)
        {
            int at = rooms.IndexOf(room);
            if (at < 0)
                return;
            rooms.RemoveAt(at);
            positions.RemoveAt(at);
            if (room == entryRoom && rooms.Count > 0)
                entryRoom = rooms[0];
            RecomputeBounds();
        }

        // The bounds always take in column and row 0.
        public void RecomputeBounds()
        {
            minColumn = minRow = maxColumn = maxRow = 0;
            foreach (Vector2 at in positions)
                Widen(at);
        }

        void Widen(Vector2 at)
        {
            if (at.x < minColumn)
                minColumn = (int)at.x;
            if (at.y < minRow)
                minRow = (int)at.y;
            if (at.x > maxColumn)
                maxColumn = (int)at.x;
            if (at.y > maxRow)
                maxRow = (int)at.y;
        }

        // Row first, then column: the room whose grid position is (column, row).
        public Room FindRoomAt(int row, int column)
        {
            var at = new Vector2(column, row);
            foreach (Room room in rooms)
                if (room && room.data.gridPosition == at)
                    return room;
            return null;
        }
    }
}
