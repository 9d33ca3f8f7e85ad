using System;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using Persistence;
using Persistence.Social;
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
        // Members who join on the way, in order, each brought in by a join event of the level: copied when
        // the event runs, or at the level's start when the save keeps that event done.
        public List<GameObject> joinPrefabs = new List<GameObject>();
        int joinedCount;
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
        // A replay started in a room (ReplayStart): the level starts there, without its intro, and the
        // party then walks in travelling this way; None for the game's own start.
        Direction arrivalTravel = Direction.None;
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
                RoomWaypoint entry;
                Room replayRoom = ReplayStart.TakeRoom(levelLayout, out entry, out arrivalTravel);
                if (replayRoom)
                {
                    currentRoom = replayRoom;
                    currentEntry = entry;
                }
                else
                    arrivalTravel = Direction.None;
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
            joinedCount = 0;
            foreach (GameObject prefab in partyPrefabs)
                MakeMember(prefab);
        }

        // A copy of the member's prefab appended to the party, hidden; null (logged) for a prefab
        // without a member.
        PlayerCharacter MakeMember(GameObject prefab)
        {
            GameObject copy = prefab ? Instantiate(prefab) as GameObject : null;
            PlayerCharacter member = copy ? copy.GetComponent<PlayerCharacter>() : null;
            if (!member)
            {
                Debug.LogError("ExplorationManager " + name + ": the party prefab " +
                               (prefab ? prefab.name : "(none)") + " has no PlayerCharacter");
                if (copy)
                    Destroy(copy);
                return null;
            }
            copy.name = prefab.name;
            party.Add(member);
            partyCombatants.Add(member.GetCombatant());
            copy.SetActive(false);
            membersByCharacter[member.GetCharacter()] = member;
            return member;
        }

        // The members whose join events the save keeps done come in before the party is laid out.
        void JoinSavedMembers()
        {
            int done = 0;
            var seen = new HashSet<PartyJoinEvent>();
            GameProgress progress = GameProgress.GetInstance();
            if (levelLayout)
                foreach (Room room in levelLayout.rooms)
                    if (room)
                        foreach (PartyJoinEvent join in room.GetComponentsInChildren<PartyJoinEvent>(true))
                            if (seen.Add(join) && !string.IsNullOrEmpty(join.eventId) &&
                                progress.IsDoneEvent(join.eventId))
                                done++;
            while (joinedCount < done && joinedCount < joinPrefabs.Count)
                MakeMember(joinPrefabs[joinedCount++]);
        }

        // The next member waiting to join, made and put behind the last one in the room with its saved
        // progress (a first join saves it as it is); its index in the party, or -1 when none waits.
        public int JoinNextMember()
        {
            if (joinedCount >= joinPrefabs.Count)
                return -1;
            PlayerCharacter last = party.Count > 0 ? party[party.Count - 1] : null;
            PlayerCharacter member = MakeMember(joinPrefabs[joinedCount++]);
            if (!member)
                return -1;
            int index = party.Count - 1;
            member.transform.position = last ? last.transform.position + startStep : Vector3.zero;
            PlaceMember(member, !SocialSystem.IsAchievementUnlocked(kAllAbilitiesAchievement));
            member.gameObject.SetActive(true);
            bool madeData = false;
            LoadMemberProgress(index, SocialSystem.IsAchievementUnlocked(kTopLevelAchievement), ref madeData);
            if (madeData)
                SaveUtility.Save();
            return index;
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

        // Whether a tap on a room's object may start something: the party may act, and no battle, sequence
        // or question holds the world.
        public bool IsFreeForTap()
        {
            return inputEnabled && !RoomArrivalTrigger.WorldBusy &&
                   BattleMenuTrigger.menuMode == BattleMenuTrigger.kWorldMode;
        }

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
