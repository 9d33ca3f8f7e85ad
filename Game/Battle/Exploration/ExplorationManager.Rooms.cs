using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using Persistence;
using Persistence.Social;
using World;

namespace Battle
{
    // Level start and room changes: where the party stands, and the camera pan's room reports.
    public partial class ExplorationManager
    {
        public const string kTopLevelAchievement = "norvo.level_10";
        const float kStartDrop = 25f; // the leader stands this far below the room's position
        static readonly Vector2 startStep = new Vector2(-35f, 2f);
        const float kEdgeX = 334f; // where a party entering from the side begins, from the room's centre
        const float kEdgeY = 242f;
        const float kSpacing = 50f;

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
                step = new Vector3(kSpacing, 2f, 0f);
                break;
            default:
                point = new Vector3(-kEdgeX, entryLocal.y, 0f);
                step = new Vector3(-kSpacing, 2f, 0f);
                break;
            }
            var positions = new List<Vector3>();
            for (int i = 0; i < count; i++, point += step)
                positions.Add(point);
            return positions;
        }

        public static List<Vector3> StartPositions(Vector3 roomPosition, int count)
        {
            var positions = new List<Vector3>();
            Vector3 point = new Vector3(roomPosition.x, roomPosition.y - kStartDrop, 0f);
            for (int i = 0; i < count; i++, point += (Vector3)startStep)
                positions.Add(point);
            return positions;
        }

        void Start()
        {
            CameraRig rig = CameraRig.GetInstance();
            if (!cameraPan && rig)
                cameraPan = rig.GetPan();
            if (cameraPan)
            {
                cameraPan.RoomExit += OnRoomExit;
                cameraPan.SetRoom(currentRoom, currentEntry);
                cameraPan.enabled = false;
            }
            if (rig && currentRoom)
                rig.SetBasePosition(currentRoom.transform.position);
            PlaceAtStart();
            LoadSavedProgress();
            UpdateInputState();
            HookItemMenu(true);
            RoomArrivalTrigger.WorldBusy = false;
            ArriveIn(currentRoom);
        }

        void PlaceAtStart()
        {
            Vector3 roomPosition = currentRoom ? currentRoom.transform.position : Vector3.zero;
            List<Vector3> points = StartPositions(roomPosition, party.Count);
            for (int i = 0; i < party.Count; i++)
                if (party[i])
                {
                    party[i].transform.position = points[i];
                    party[i].gameObject.SetActive(true);
                }
        }

        void LoadSavedProgress()
        {
            for (int i = 0; i < party.Count; i++)
            {
                PlayerCharacter member = party[i];
                if (!member)
                    continue;
                Character key = member.GetCharacter();
                CharacterLevelData saved = SaveUtility.LoadLevelProgress(key);
                if (member.characterLevel && saved != null)
                    member.characterLevel.LoadProgress(saved);
                if (i == 0)
                    continue;
                CharacterBadges badges = member.GetComponent<CharacterBadges>();
                if (badges)
                {
                    CharacterBadgesData savedBadges = SaveUtility.LoadBadges(key);
                    if (savedBadges != null)
                        badges.LoadBadges(savedBadges);
                    else
                        badges.ResetSlots();
                }
                if (member.characterLevel)
                    member.characterLevel.LevelGained += OnLevelGained;
            }
        }

        // The leader's level does not count; a party of one has nobody left to wait for.
        public void OnLevelGained(BattleCharacter character, int level)
        {
            for (int i = 1; i < party.Count; i++)
            {
                CharacterLevel progress = party[i] ? party[i].characterLevel : null;
                if (!progress || !progress.IsMaxLevel())
                    return;
            }
            SocialSystem.UnlockAchievement(kTopLevelAchievement);
        }

        public void OnRoomExit(Room room, Direction travel, RoomWaypoint exitPoint, RoomWaypoint entry)
        {
            StartCoroutine(RoomTransition(room, travel, entry));
        }

        IEnumerator RoomTransition(Room room, Direction travel, RoomWaypoint entry)
        {
            AddBlock(this);
            HookItemMenu(false);
            PlayerCharacter leader = party.Count > 0 ? party[0] : null;
            MovementControls walker = leader && leader.combatant ? leader.combatant.movement : null;
            if (walker)
                walker.StopMovement();
            previousRoom = currentRoom;
            currentRoom = room;
            currentEntry = entry;
            if (previousRoom && previousRoom != room)
                previousRoom.gameObject.SetActive(false);
            if (room)
                room.gameObject.SetActive(true);
            if (cameraPan)
                cameraPan.SetRoom(room, entry);
            Vector3 origin = room ? room.transform.position : Vector3.zero;
            origin.z = 0f;
            List<Vector3> points =
                EntryPositions(travel, entry ? entry.transform.localPosition : Vector3.zero, party.Count);
            for (int i = 0; i < party.Count; i++)
                if (party[i])
                {
                    party[i].transform.position = origin + points[i];
                    if (party[i].combatant)
                        party[i].combatant.StopSequence(true);
                }
            if (walker && entry)
            {
                IEnumerator walk = walker.MoveTo(entry.transform.position);
                walker.StartCoroutine(walk);
            }
            yield return null;
            RemoveBlock(this);
            HookItemMenu(true);
            ArriveIn(room);
        }

        // The room prepares its events, then runs them here; input stays blocked while they play.
        void ArriveIn(Room room)
        {
            if (!room)
                return;
            room.Enter();
            StartCoroutine(RunRoomEvents(room));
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
            }
            finally
            {
                RemoveBlock(this);
                HookItemMenu(true);
            }
        }
    }
}
