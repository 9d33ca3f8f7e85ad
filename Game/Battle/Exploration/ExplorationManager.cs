using System.Collections.Generic;
using NorvoEngine;
using World;

namespace Battle
{
    // The exploration level's one component, beside the battle controller: it owns the party (the member
    // at index 0 leads) and the level's input switch: any object may block exploration input with itself
    // as key; while a key holds a block the camera pan, the menus and the members' taps are off.
    public partial class ExplorationManager : MonoBehaviour
    {
        static ExplorationManager instance;

        public List<PlayerCharacter> party = new List<PlayerCharacter>();
        public LevelLayout layout;
        public Room startRoom;
        public RoomWaypoint startEntry;
        public Room currentRoom;
        public RoomWaypoint currentEntry;
        public Room previousRoom;
        public ItemTable itemTable;
        public CameraPan cameraPan;
        readonly Dictionary<object, int> blockCounts = new Dictionary<object, int>();
        public bool inputEnabled;

        public static ExplorationManager Instance { get { return instance; } }

        void Awake()
        {
            instance = this;
            if (!layout)
                layout = GetComponent<LevelLayout>();
            currentRoom = startRoom;
            currentEntry = startEntry;
            BattleMenuTrigger.SetMenusEnabled(false);
            BattleMenuTrigger.menuMode = BattleMenuTrigger.kWorldMode;
        }

        public List<PlayerCharacter> GetParty() { return party; }

        public bool IsInputEnabled() { return inputEnabled; }

        public void AddBlock(object key)
        {
            if (key == null)
            {
                Debug.LogError("ExplorationManager: an input block needs a key");
                return;
            }
            int count;
            blockCounts.TryGetValue(key, out count);
            blockCounts[key] = count + 1;
            UpdateInputState();
        }

        // A key that holds no block changes nothing.
        public void RemoveBlock(object key)
        {
            int count;
            if (key != null && blockCounts.TryGetValue(key, out count))
            {
                if (count <= 1)
                    blockCounts.Remove(key);
                else
                    blockCounts[key] = count - 1;
            }
            UpdateInputState();
        }

        public int GetBlockCount(object key)
        {
            int count;
            return key != null && blockCounts.TryGetValue(key, out count) ? count : 0;
        }

        // In battle only the pan follows the switch; the menus and taps belong to the battle then.
        public void UpdateInputState()
        {
            bool value = blockCounts.Count == 0;
            if (value == inputEnabled)
                return;
            inputEnabled = value;
            if (cameraPan)
                cameraPan.enabled = value;
            if (BattleMenuTrigger.menuMode != BattleMenuTrigger.kWorldMode)
                return;
            BattleMenuTrigger.SetMenusEnabled(value);
            for (int i = 1; i < party.Count; i++)
            {
                PlayerCharacter member = party[i];
                if (!member)
                    continue;
                if (member.healthTap)
                    member.healthTap.enabled = value;
                BattleMenuTrigger trigger = member.GetComponent<BattleMenuTrigger>();
                if (trigger)
                    trigger.enabled = value;
            }
        }

        public LevelLayout GetLayout()
        {
            if (!layout)
                layout = GetComponent<LevelLayout>();
            return layout;
        }
    }
}
