using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;

namespace World
{
    // Switches a behaviour on once the party stands at one of the chosen waypoints (any, when none are
    // chosen) of its room and the room is cleared; moving to another room switches it off again.
    // WorldBusy is the world's one busy flag: set while a world sequence (a tap-point event, a battle, an
    // item use outside battle) runs, so that world objects ignore taps meanwhile.
    public class RoomArrivalTrigger : MonoBehaviour
    {
        public static bool WorldBusy;

        public Behaviour target;
        public Room room;
        public List<RoomWaypoint> waypoints = new List<RoomWaypoint>();
        public RoomWaypoint arrivalWaypoint;
        public bool drivesTarget = true;
        public new bool active;
        CameraPan mover;
        Room clearedRoom;

        void Awake()
        {
            if (!target)
                target = GetTarget();
            if (!room)
                room = GetComponentInParent<Room>();
        }

        // The first other behaviour of this object.
        Behaviour GetTarget()
        {
            foreach (Behaviour behaviour in GetComponents<Behaviour>())
                if (behaviour != this)
                    return behaviour;
            return null;
        }

        void OnEnable()
        {
            CameraRig rig = CameraRig.GetInstance();
            mover = rig ? rig.GetPan() : null;
            if (mover)
                mover.RoomExit += OnPlayerMoved;
            active = false;
            if (drivesTarget && target)
                target.enabled = false;
            ExplorationManager manager = ExplorationManager.Instance;
            if (manager && room && manager.currentRoom == room)
                OnPlayerMoved(room, Direction.None, null, manager.currentEntry);
        }

        void OnDisable()
        {
            if (mover)
                mover.RoomExit -= OnPlayerMoved;
            mover = null;
            StopWatching();
        }

        public void OnPlayerMoved(Room movedTo, Direction direction, RoomWaypoint from, RoomWaypoint to)
        {
            if (movedTo && movedTo == room)
            {
                StopWatching();
                clearedRoom = room;
                room.Cleared += OnRoomCleared;
                arrivalWaypoint = to;
                return;
            }
            StopWatching();
            active = false;
            if (drivesTarget && target)
                target.enabled = false;
        }

        public void OnRoomCleared()
        {
            StopWatching();
            active = waypoints.Count == 0 || waypoints.Contains(arrivalWaypoint);
            if (drivesTarget && target)
                target.enabled = active;
            arrivalWaypoint = null;
        }

        void StopWatching()
        {
            if (clearedRoom)
                clearedRoom.Cleared -= OnRoomCleared;
            clearedRoom = null;
        }

        public bool IsActive() { return active; }

        public void SetActive(bool value)
        {
            if (value == active)
                return;
            active = value;
            if (drivesTarget && target)
                target.enabled = value;
        }
    }
}
