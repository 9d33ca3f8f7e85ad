using System.Collections;
using System.Collections.Generic;
using Flow;
using Persistence;
using NorvoEngine;
using World;

namespace Battle
{
    // Room changes: where the party stands after the camera pan's room report, a room shown without
    // walking, and the world's events run under the manager's own input block.
    public partial class ExplorationManager
    {
        const float kEdgeX = 334f; // where a party entering from the side begins, from the room's centre
        const float kEdgeY = 242f;
        const float kSpacing = 50f;
        const float kSideRise = 2f; // each member entering from the side stands this much higher

        // Relative to the room: the leader at the edge opposite the travel direction, the rest behind it.
        public static List<Vector3> EntryPositions(Direction travel, Vector3 entryLocal, int count)
        {
            Vector3 point, step;
            switch (travel)
            {
            case Direction.Up:
                point = new Vector3(entryLocal.x, -kEdgeY, 0f);
                step = new Vector3(0f, -kSpacing, 0f);
                break;
            case Direction.Down:
                point = new Vector3(entryLocal.x, kEdgeY, 0f);
                step = new Vector3(0f, kSpacing, 0f);
                break;
            case Direction.Left:
                point = new Vector3(kEdgeX, entryLocal.y, 0f);
                step = new Vector3(kSpacing, kSideRise, 0f);
                break;
            default:
                point = new Vector3(-kEdgeX, entryLocal.y, 0f);
                step = new Vector3(-kSpacing, kSideRise, 0f);
                break;
            }
            var positions = new List<Vector3>();
            for (int i = 0; i < count; i++, point += step)
                positions.Add(point);
            return positions;
        }

        public void OnRoomExit(Room room, Direction travel, RoomWaypoint exitPoint, RoomWaypoint entry)
        {
            StartCoroutine(RoomTransition(room, travel, exitPoint, entry));
        }

        IEnumerator RoomTransition(Room room, Direction travel, RoomWaypoint exitPoint, RoomWaypoint entry)
        {
            AddBlock(this);
            HookItemMenu(false);
            MovementControls walker = leader && leader.GetCombatant() ? leader.GetCombatant().movement : null;
            if (walker)
                walker.StopMovement();
            previousRoom = currentRoom;
            currentRoom = room;
            currentEntry = entry;
            if (previousRoom && previousRoom != room)
                LeaveRoom(previousRoom, null);
            EnterRoom(room);
            RoomFitter.Fit(room);
            if (previousRoom && previousRoom != room)
                RoomFitter.Left(previousRoom);
            if (cameraPan)
                cameraPan.SetRoom(room, entry);
            Vector3 origin = room ? room.transform.position : Vector3.zero;
            origin.z = 0f;
            List<Vector3> points =
                EntryPositions(travel, entry ? entry.transform.localPosition : Vector3.zero, party.Count);
            for (int i = 0; i < party.Count; i++)
                if (party[i])
                    party[i].transform.position = origin + points[i];
            foreach (PlayerCharacter member in party)
                if (member && member.GetCombatant())
                    member.GetCombatant().StopSequence(true);
            IEnumerator walk = walker && entry ? walker.MoveTo(entry.transform.position) : null;
            IEnumerator sequence = RoomSequence(room);
            if (RoomHasPendingEvent(room))
            {
                while (walk != null && walk.MoveNext())
                    yield return walk.Current;
                while (sequence != null && sequence.MoveNext())
                    yield return sequence.Current;
            }
            else
            {
                if (walk != null)
                    walker.StartCoroutine(walk);
                if (sequence != null)
                    StartCoroutine(sequence);
            }
            RemoveBlock(this);
            HookItemMenu(true);
        }

        // Switches the view to a room without walking: the camera travels there, then the room left is
        // left and the new one's sequence runs.
        public IEnumerator ShowRoom(Room room, object argument)
        {
            if (!room)
                yield break;
            previousRoom = currentRoom;
            currentRoom = room;
            EnterRoom(room);
            if (cameraPan)
                cameraPan.SetRoom(room, currentEntry);
            RoomFitter.Fit(room);
            CameraRig rig = CameraRig.GetInstance();
            if (rig)
            {
                float seconds = cameraPan ? cameraPan.roomSwitchDuration : 0.35f;
                rig.MoveTo(room.transform.position, seconds, (int)EaseKind.SineOut);
                while (rig.IsMoving())
                    yield return null;
            }
            if (previousRoom && previousRoom != room)
            {
                LeaveRoom(previousRoom, argument);
                RoomFitter.Left(previousRoom);
            }
            IEnumerator sequence = RoomSequence(room);
            while (sequence != null && sequence.MoveNext())
                yield return sequence.Current;
        }

        public IEnumerator RunEvent(WorldEvent worldEvent)
        {
            if (!worldEvent)
                yield break;
            AddBlock(this);
            HookItemMenu(false);
            // The block is lifted on every way out, also when the run is disposed before it ends.
            try
            {
                worldEvent.Prepare();
                worldEvent.PrepareScene();
                IEnumerator run = worldEvent.Run();
                while (run.MoveNext())
                    yield return run.Current;
                worldEvent.Finish();
                IEnumerator rewards = ShowLevelUpRewards(false);
                while (rewards.MoveNext())
                    yield return rewards.Current;
            }
            finally
            {
                RemoveBlock(this);
                HookItemMenu(true);
            }
        }

        // Pending: a room event of the room's list not done yet, or a world event under it, shown or not.
        public bool RoomHasPendingEvent(Room room)
        {
            if (!room)
                return false;
            if (room.HasUnfinishedEvents())
                return true;
            foreach (WorldEvent worldEvent in room.GetComponentsInChildren<WorldEvent>(true))
                if (worldEvent && !worldEvent.IsDone())
                    return true;
            return false;
        }

        // A room entered is shown and a room left is hidden.
        static void EnterRoom(Room room)
        {
            if (room)
                room.gameObject.SetActive(true);
        }

        static void LeaveRoom(Room room, object argument)
        {
            if (room)
                room.gameObject.SetActive(false);
        }

        // The room's arrival: it prepares its unfinished events, then runs them here under an input block
        // of its own, which is lifted on every way out.
        IEnumerator RoomSequence(Room room)
        {
            if (!room)
                return null;
            room.Enter();
            return RunRoomEvents(room);
        }

        IEnumerator RunRoomEvents(Room room)
        {
            AddBlock(room);
            try
            {
                IEnumerator run = room.RunEvents();
                while (run.MoveNext())
                    yield return run.Current;
            }
            finally
            {
                RemoveBlock(room);
            }
        }

        void StartRoomSequence(Room room)
        {
            IEnumerator sequence = RoomSequence(room);
            if (sequence != null)
                StartCoroutine(sequence);
        }

        // No room plays an ambient sound of its own yet, so the level's list chooses one.
        void PlayAmbient(Room room)
        {
            if (!room || ambientNames == null || ambientNames.Count == 0)
                return;
            string chosen = ambientNames[NorvoEngine.Random.Range(0, ambientNames.Count)];
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds && !string.IsNullOrEmpty(chosen))
                sounds.LoadAndPlayKeyed(kAmbientPrefix + chosen, SoundManager.EffectsGroup, kAmbientKey);
        }
    }
}
