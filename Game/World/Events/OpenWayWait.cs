using System.Collections;
using Flow;
using NorvoEngine;

namespace World
{
    // A room event that holds the room's later events back until one of its exits is open (a lock
    // opened, a battle won), so that what they teach about walking on can be tried at once. A way open
    // on arrival lets them play straight away. Never recorded: it only waits.
    public class OpenWayWait : RoomEvent
    {
        public Direction direction = Direction.Right;

        public override IEnumerator Run()
        {
            if (!room)
            {
                Debug.LogError("OpenWayWait " + name + ": no room to watch");
                yield break;
            }
            while (IsBlocked())
                yield return null;
        }

        public bool IsBlocked()
        {
            switch (direction)
            {
            case Direction.Up: return room.data.blocked1;
            case Direction.Right: return room.data.blocked2;
            case Direction.Down: return room.data.blocked3;
            case Direction.Left: return room.data.blocked4;
            }
            return false;
        }
    }
}
