using System;
using System.Collections.Generic;

namespace World
{
    // What the player has done in one level. The id lists are used as sets. keyCounts[i] is how many
    // keys of keyTypes[i] the player holds in the level. Saved inside ProgressData, so the class and
    // field names are part of the save format.
    [Serializable]
    public class LevelRecord
    {
        public List<int> visitedRooms = new List<int>();
        public List<int> coveredRoomsVisited = new List<int>();
        public List<string> openedObjects = new List<string>();
        public List<string> openedDoors = new List<string>();
        public List<string> doneEvents = new List<string>();
        public List<string> unlockedLocks = new List<string>();
        public List<string> collectedPickups = new List<string>();
        public List<string> resolvedObjects = new List<string>();
        public List<KeyType> keyTypes = new List<KeyType>();
        public List<int> keyCounts = new List<int>();
        public bool started;
        public bool completed;
    }
}
