using NorvoEngine;

namespace World
{
    // An entry or exit point of a room: its position places the arriving party; the flags allow leaving
    // toward right, left, up and down.
    public class RoomWaypoint : MonoBehaviour
    {
        public bool exitRight = true;
        public bool exitLeft = true;
        public bool exitUp = true;
        public bool exitDown = true;

        // Direction numbers: 1 up, 2 right, 3 down, 4 left; anything else is not allowed.
        public bool AllowsLeaving(int direction)
        {
            switch (direction)
            {
            case 1:
                return exitUp;
            case 2:
                return exitRight;
            case 3:
                return exitDown;
            case 4:
                return exitLeft;
            default:
                return false;
            }
        }
    }
}
