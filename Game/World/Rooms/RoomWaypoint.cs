using Flow;
using NorvoEngine;

namespace World
{
    // A point of a room where the party stands: where it arrives from one side, the side it faces while
    // here, and the directions in which it may leave from here.
    public class RoomWaypoint : MonoBehaviour
    {
        public Room room;
        public Direction facing;
        public bool exitAllowed2 = true;
        public bool exitAllowed4 = true;
        public bool exitAllowed1 = true;
        public bool exitAllowed3 = true;
        bool lookedUp;

        // The room this waypoint belongs to: its nearest room up the hierarchy, looked up once.
        public Room GetRoom()
        {
            if (!room && !lookedUp)
            {
                lookedUp = true;
                room = GetComponentInParent<Room>();
            }
            return room;
        }

        // Only the four directions can be allowed.
        public bool AllowsLeaving(int direction)
        {
            switch ((Direction)direction)
            {
            case Direction.Up:
                return exitAllowed1;
            case Direction.Right:
                return exitAllowed2;
            case Direction.Down:
                return exitAllowed3;
            case Direction.Left:
                return exitAllowed4;
            default:
                return false;
            }
        }
    }
}
