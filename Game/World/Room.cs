using NorvoEngine;

namespace World
{
    // A room of the exploration map: its neighbours and its exit points on each side. For now what the
    // camera pan and the exploration manager read; the enter and leave sequences come with the world.
    public class Room : MonoBehaviour
    {
        public Room rightRoom;
        public Room leftRoom;
        public Room upRoom;
        public Room downRoom;
        public RoomWaypoint rightExit;
        public RoomWaypoint leftExit;
        public RoomWaypoint upExit;
        public RoomWaypoint downExit;

        // Direction numbers: 1 up, 2 right, 3 down, 4 left.
        public bool HasExit(int direction) { return Neighbour(direction) && ExitPoint(direction); }

        public Room Neighbour(int direction)
        {
            switch (direction)
            {
            case 1:
                return upRoom;
            case 2:
                return rightRoom;
            case 3:
                return downRoom;
            case 4:
                return leftRoom;
            default:
                return null;
            }
        }

        public RoomWaypoint ExitPoint(int direction)
        {
            switch (direction)
            {
            case 1:
                return upExit;
            case 2:
                return rightExit;
            case 3:
                return downExit;
            case 4:
                return leftExit;
            default:
                return null;
            }
        }
    }
}
