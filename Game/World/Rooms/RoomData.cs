using System;
using Flow;
using NorvoEngine;

namespace World
{
    // What the level's author fills in for one room: its neighbours and its waypoints on each side (slots
    // in the order 2, 4, 1, 3), its number in the level, its place on the grid and its closed exits.
    // Stored with the scene; owned by its Room.
    [Serializable]
    public class RoomData
    {
        public Room neighbour2;
        public Room neighbour4;
        public Room neighbour1;
        public Room neighbour3;
        // The waypoint on this room's side d, where the party stands after coming in from that side.
        public RoomWaypoint waypoint2;
        public RoomWaypoint waypoint4;
        public RoomWaypoint waypoint1;
        public RoomWaypoint waypoint3;
        // Key of the room in the level record's visited rooms; the room map gives it out.
        public int index = -1;
        public Vector2 gridPosition; // column in x, row in y
        public bool blocked1;
        public bool blocked2;
        public bool blocked3;
        public bool blocked4;

        public Room GetNeighbour(Direction d)
        {
            switch (d)
            {
            case Direction.Up:
                return neighbour1;
            case Direction.Right:
                return neighbour2;
            case Direction.Down:
                return neighbour3;
            case Direction.Left:
                return neighbour4;
            default:
                return null;
            }
        }

        public RoomWaypoint GetWaypoint(Direction d)
        {
            switch (d)
            {
            case Direction.Up:
                return waypoint1;
            case Direction.Right:
                return waypoint2;
            case Direction.Down:
                return waypoint3;
            case Direction.Left:
                return waypoint4;
            default:
                return null;
            }
        }
    }
}
