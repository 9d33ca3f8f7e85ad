using System;
using Battle;
using Flow;
using NorvoEngine;

namespace World
{
    // A replay's start in one room, for the tests of a room: the player's --start-at-room hands the
    // scripts "LEVEL:ROOM[:TRAVEL]" in the environment variable NORVO_START_ROOM. The boot then loads
    // the level of key LEVEL as soon as it has read the save (an empty LEVEL keeps the level the boot
    // loads first), and that level's exploration manager starts in ROOM (its name without spaces) and,
    // once its start is done, walks the party in as if it came travelling in direction TRAVEL (by
    // default the first of right, left, up and down that the room has an entry for). The scripts'
    // random generator is seeded again as the party enters, so what the room plays depends on the save
    // and the touches alone, not on the road that led there. The request is read once a process and
    // used once: a level loaded again later (a retry, a travel) starts as the game starts it.
    //
    //     string level = ReplayStart.TakeLevel();                     // the boot: null, or a level to load
    //     Room room = ReplayStart.TakeRoom(layout, out entry, out travel); // a level's start: null, or its room
    public static class ReplayStart
    {
        public const string kVariable = "NORVO_START_ROOM";
        // The seed of the scripts' generator at the room's entry: the replay's own start seed.
        public const int kEntrySeed = 20260101;
        static readonly Direction[] travelOrder = { Direction.Right, Direction.Left, Direction.Up, Direction.Down };

        // Tests replace it.
        internal static Func<string> readVariable = () => Environment.GetEnvironmentVariable(kVariable);
        static bool read;
        static bool levelTaken;
        static bool roomTaken;
        static string level;
        static string room;
        static Direction travel;

        // "LEVEL:ROOM" or "LEVEL:ROOM:TRAVEL" (1 to 4); false for any other text.
        public static bool Parse(string text, out string levelKey, out string roomName, out Direction travelled)
        {
            levelKey = null;
            roomName = null;
            travelled = Direction.None;
            if (string.IsNullOrEmpty(text))
                return false;
            string[] parts = text.Split(':');
            if (parts.Length < 2 || parts.Length > 3 || parts[1].Length == 0)
                return false;
            if (parts.Length == 3)
            {
                if (parts[2].Length != 1 || parts[2][0] < '1' || parts[2][0] > '4')
                    return false;
                travelled = (Direction)(parts[2][0] - '0');
            }
            levelKey = parts[0];
            roomName = parts[1];
            return true;
        }

        // Whether this process was started in a room.
        public static bool Requested
        {
            get
            {
                Read();
                return room != null;
            }
        }

        // The level the boot loads in place of its first one: null without a request, with an empty
        // level, or once taken.
        public static string TakeLevel()
        {
            Read();
            if (levelTaken || string.IsNullOrEmpty(level))
                return null;
            levelTaken = true;
            return level;
        }

        // The room of the layout where the level starts instead of its start room, its entry and the
        // direction the party comes in travelling; null once taken, without a request, or (logged) when
        // the layout has no such room.
        public static Room TakeRoom(LevelLayout layout, out RoomWaypoint entry, out Direction travelled)
        {
            entry = null;
            travelled = Direction.None;
            Read();
            if (roomTaken || room == null || !layout)
                return null;
            roomTaken = true;
            Room found = null;
            foreach (Room candidate in layout.rooms)
                if (candidate && candidate.name.Replace(" ", "") == room)
                    found = candidate;
            if (!found)
            {
                Debug.LogError("ReplayStart: the level has no room " + room + "; it starts in its start room");
                return null;
            }
            travelled = travel != Direction.None ? travel : FirstTravel(found);
            entry = travelled != Direction.None ? found.data.GetWaypoint(CameraPan.Opposite(travelled)) : null;
            if (!entry)
            {
                Debug.LogError("ReplayStart: the room " + room + " has no entry for travel " + (int)travelled +
                               "; it starts in its start room");
                travelled = Direction.None;
                return null;
            }
            return found;
        }

        static Direction FirstTravel(Room found)
        {
            foreach (Direction d in travelOrder)
                if (found.data.GetWaypoint(CameraPan.Opposite(d)))
                    return d;
            return Direction.None;
        }

        static void Read()
        {
            if (read)
                return;
            read = true;
            string text = readVariable();
            if (string.IsNullOrEmpty(text))
                return;
            if (!Parse(text, out level, out room, out travel))
                Debug.LogError("ReplayStart: \"" + text + "\" is not LEVEL:ROOM[:TRAVEL]; the game starts as usual");
        }

        // Tests: the request read again from readVariable.
        internal static void Reset()
        {
            read = false;
            levelTaken = false;
            roomTaken = false;
            level = null;
            room = null;
            travel = Direction.None;
        }
    }
}
