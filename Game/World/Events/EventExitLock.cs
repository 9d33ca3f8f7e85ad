using Flow;
using NorvoEngine;

namespace World
{
    // Keeps one exit of a room closed until a room event is done: closed on every start while the event
    // is still to come (its done state comes from the saved progress), opened once it completes. An event
    // done before the level starts leaves the exit open from the start.
    public class EventExitLock : MonoBehaviour
    {
        public RoomEvent roomEvent;
        public Room room;
        public Direction direction = Direction.Right;

        void Start()
        {
            if (!roomEvent || !room)
            {
                Debug.LogError("EventExitLock " + name + ": an event and a room are needed");
                enabled = false;
                return;
            }
            bool done = IsEventDone();
            SetBlocked(!done);
            if (done)
                enabled = false;
        }

        // Polled: the event's completion has no notice of its own.
        void Update()
        {
            if (!IsEventDone())
                return;
            SetBlocked(false);
            enabled = false;
        }

        public bool IsEventDone()
        {
            return roomEvent.IsDone() || GameProgress.GetInstance().IsDoneEvent(roomEvent.eventId);
        }

        void SetBlocked(bool blocked)
        {
            switch (direction)
            {
            case Direction.Up: room.data.blocked1 = blocked; break;
            case Direction.Right: room.data.blocked2 = blocked; break;
            case Direction.Down: room.data.blocked3 = blocked; break;
            case Direction.Left: room.data.blocked4 = blocked; break;
            }
        }
    }
}
