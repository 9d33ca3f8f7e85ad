using System;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using World;

namespace Battle
{
    // The exploration level's one component, beside the battle controller: it makes the party from its
    // prefabs (the member at index 0 leads) and owns the level's input switch: any object may block
    // exploration input with itself as key; while a key holds a block the camera pan, the menus and the
    // members' taps are off.
    public partial class ExplorationManager : MonoBehaviour
    {
        static ExplorationManager instance;

        public LevelLayout levelLayout;
        public BattleController battleController;
        public AudioClip levelMusic;
        public ItemTable itemTable;
        public List<GameObject> partyPrefabs = new List<GameObject>();
        public List<string> ambientNames = new List<string>();
        public List<string> extraSoundNames = new List<string>();
        readonly Dictionary<object, int> blockCounts = new Dictionary<object, int>();
        public CameraPan cameraPan;
        public Room currentRoom;
        public RoomWaypoint currentEntry;
        public Room previousRoom;
        public Behaviour roomIntro;
        public List<PlayerCharacter> party = new List<PlayerCharacter>();
        public List<BattleCharacter> partyCombatants = new List<BattleCharacter>();
        public PlayerCharacter leader;
        public LevelRecord levelRecord;
        public readonly Dictionary<Character, PlayerCharacter> membersByCharacter =
            new Dictionary<Character, PlayerCharacter>();
        public bool ready;
        public bool inputEnabled;
        public int itemsUsedInBattle;

        public static ExplorationManager Instance { get { return instance; } }

        void Awake()
        {
            instance = this;
            ready = false;
            if (!battleController)
                battleController = GetComponent<BattleController>();
            if (!levelLayout)
                levelLayout = GetComponent<LevelLayout>();
            if (!levelLayout)
                Debug.LogError("ExplorationManager " + name + ": " + new MissingComponentException(
                                   "the level has no LevelLayout on its object").Message);
            if (levelLayout)
            {
                currentRoom = levelLayout.startRoom;
                currentEntry = levelLayout.startEntry;
            }
            MakeParty();
            GameProgress progress = GameProgress.GetInstance();
            levelRecord = progress.GetCurrentRecord();
            if (levelRecord != null)
                progress.RecordLevelPlayed();
            if (itemTable)
                progress.GetInventory().AdoptItems(itemTable.items);
            if (levelRecord != null && progress.HasTemporaryInventory())
                UseTemporaryInventory();
            else
                progress.GetInventory().MakeActive();
            BattleMenuTrigger.SetMenusEnabled(false);
            BattleMenuTrigger.menuMode = BattleMenuTrigger.kWorldMode;
            BattleAction.running.Clear();
            DamageCalculator.showDamageNumbers = true;
            DamageCalculator.showHealNumbers = true;
            DamageCalculator.criticalsEnabled = true;
            leader = party.Count > 0 ? party[0] : null;
        }

        void MakeParty()
        {
            party = new List<PlayerCharacter>();
            partyCombatants = new List<BattleCharacter>();
            foreach (GameObject prefab in partyPrefabs)
            {
                GameObject copy = prefab ? Instantiate(prefab) as GameObject : null;
                PlayerCharacter member = copy ? copy.GetComponent<PlayerCharacter>() : null;
                if (!member)
                {
                    Debug.LogError("ExplorationManager " + name + ": the party prefab " +
                                   (prefab ? prefab.name : "(none)") + " has no PlayerCharacter");
                    if (copy)
                        Destroy(copy);
                    continue;
                }
                copy.name = prefab.name;
                party.Add(member);
                partyCombatants.Add(member.GetCombatant());
                copy.SetActive(false);
                membersByCharacter[member.GetCharacter()] = member;
            }
        }

        void OnDestroy()
        {
            // An item action cut off by the scene change must not leave the next level's world busy.
            if (itemActionRunning)
                RoomArrivalTrigger.WorldBusy = false;
            PauseState.GetInstance().PauseChanged -= OnPauseChanged;
            HookItemMenu(false);
            if (cameraPan)
                cameraPan.RoomExit -= OnRoomExit;
            BattleMenuTrigger.ResetShared();
            BattleAction.running.Clear();
            DamageCalculator.showDamageNumbers = true;
            DamageCalculator.showHealNumbers = true;
            EndTemporaryInventory();
        }

        public List<PlayerCharacter> GetParty() { return party; }

        public bool IsInputEnabled() { return inputEnabled; }

        public bool IsReady() { return ready; }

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
                // The further behaviour is the member's walk controls, not its menu trigger: a battle starts
                // while the world holds a block, and a trigger switched off then would stay off all battle.
                MovementControls walk = member.GetComponent<MovementControls>();
                if (walk)
                    walk.enabled = value;
            }
        }

        public LevelLayout GetLayout()
        {
            if (!levelLayout)
                levelLayout = GetComponent<LevelLayout>();
            return levelLayout;
        }
    }
}
