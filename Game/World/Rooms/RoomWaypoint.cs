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

        // The room this waypoint belongs to: its nearest room up the hierarchy, kept once found. A room the
        // party leaves is hidden before its leaving is announced, so the search goes through hidden objects.
        public Room GetRoom()
        {
            for (Transform at = transform; !room && at; at = at.parent)
                room = at.GetComponent<Room>();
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
