// The chapter's first level: lays its three rooms out for the exploration manager (the entrance with its
// puzzle door, key and lock; the guard hall with its battle; the keep's end with its chest), joins their
// exits, and gives it the party made from the content's characters (their stats and level tables from
// "Battle/Characters/"), each with a body of the game's sprites playing its idle clip and with the
// timeline clip its battle plays when it blocks. The level starts in the room the save names and the
// party's levels come from the save; every arrival in a room, and quitting, saves the room. Shows each
// room's line from the current language's table (in the Arabic font when the language is Arabic) and says
// what the generated content holds, so a run's log tells whether the content compiled; then where the
// party stands, and every room it enters.
using System;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using TimelineAnimation;
using World;

public class GameRoomShowcase : MonoBehaviour
{
    public const string kSavedRoomKey = "game_room";
    const float kMemberPixels = 64f;
    const int kCaptureFramerate = 60;
    const int kRandomSeed = 158;

    public sp2dTextMesh line;
    public string lineKey = "";
    public sp2dBitmapFont latinFont;
    public sp2dBitmapFont arabicFont;
    public sp2dSpriteAnimationLibrary heroClips;
    public sp2dSpriteAnimationLibrary mageClips;
    public sp2dSpriteCollectionData collection;
    public Room room;
    public RoomWaypoint entry;
    public Room hall;
    public Room keepEnd;
    public AudioClip music;
    public sp2dBaseSprite fadeOverlay;

    ExplorationManager manager;
    GameEntrancePuzzle entrance;
    GameGuardHallBattle guardHall;
    readonly List<Room> rooms = new List<Room>();
    readonly Dictionary<Room, RoomWaypoint> entries = new Dictionary<Room, RoomWaypoint>();
    bool reportedParty;

    void Awake()
    {
        Time.captureFramerate = kCaptureFramerate;
        NorvoEngine.Random.seed = kRandomSeed;
        if (!SaveUtility.Instance)
            gameObject.AddComponent<SaveUtility>();
        StartProgress();
        CameraRig rig = GetComponent<CameraRig>();
        if (rig)
            rig.fadeOverlay = fadeOverlay;
        gameObject.AddComponent<sp2dUICamera>().raycastType = sp2dUIRaycastType.Physics2D;
        gameObject.AddComponent<ObjectPool>();
        // The level is built as a prefab is: inactive while its layout and party prefabs are set, then woken.
        var level = new GameObject("Level");
        level.SetActive(false);
        RoomMap map = level.AddComponent<RoomMap>();
        LevelLayout layout = level.AddComponent<LevelLayout>();
        JoinRooms(map, layout);
        Room saved = SavedRoom();
        layout.startRoom = saved;
        layout.startEntry = entries[saved];
        manager = level.AddComponent<ExplorationManager>();
        manager.levelMusic = music;
        AddMember("Hero", Character.Hero, GameSprites.Hero, heroClips);
        AddMember("Mage", Character.Sage, GameSprites.Mage, mageClips);
        level.SetActive(true);
        foreach (GameObject prefab in manager.partyPrefabs)
            Destroy(prefab);

        entrance = room.gameObject.AddComponent<GameEntrancePuzzle>();
        entrance.Build(room, collection, Resources.Load("Sounds/Door", typeof(AudioClip)) as AudioClip,
                       Resources.Load("Sounds/Key", typeof(AudioClip)) as AudioClip);
        entrance.Changed += what => ShowLine(room);
        guardHall = gameObject.AddComponent<GameGuardHallBattle>();
        guardHall.Build(hall, manager, collection, latinFont, arabicFont, GetComponent<Camera>(),
                        Resources.Load("Sounds/BattleMusic", typeof(AudioClip)) as AudioClip,
                        Resources.Load("Sounds/Victory", typeof(AudioClip)) as AudioClip);
        guardHall.battle.StateEntered += state => {
            if (state == BattleState.Intro)
                line.SetText(Language.GetText("battle_start"));
        };
        guardHall.Won += () => {
            hall.data.blocked2 = false;
            ShowLine(hall);
        };
        var items = Resources.Load("Battle/ItemTable", typeof(ItemTable)) as ItemTable;
        keepEnd.gameObject.AddComponent<GameKeepEndChest>().Build(keepEnd, collection, items);
        GetComponent<CameraPan>().RoomExit += (to, travel, exit, entryPoint) => OnArrival(to);
    }

    // The progress as the save holds it, read once a run, and the chapter's first level as the current
    // one unless the level chooser has set it.
    static bool progressLoaded;

    static void StartProgress()
    {
        GameProgress progress = GameProgress.GetInstance();
        if (!progressLoaded)
        {
            progressLoaded = true;
            progress.LoadSaved();
        }
        if (progress.GetCurrentLevel() != null)
            return;
        var registry = Resources.Load("Battle/LevelRegistry", typeof(LevelRegistry)) as LevelRegistry;
        Level first = registry ? registry.levels.Find(level => level && level.levelKey == GameProgress.kFirstLevelId) : null;
        if (!first)
        {
            Debug.LogError("GameRoomShowcase: the level registry has no " + GameProgress.kFirstLevelId);
            return;
        }
        progress.AddLevel(first, false);
        progress.SetCurrentLevel(first);
    }

    // The entrance, the hall and the keep's end side by side: each room's right exit leads to the next
    // one's left waypoint. The hall's way on stays closed until its battle is won.
    void JoinRooms(RoomMap map, LevelLayout layout)
    {
        Room[] order = { room, hall, keepEnd };
        for (int i = 0; i < order.Length; i++)
        {
            Room current = order[i];
            current.data.gridPosition = new Vector2(i, 0f);
            map.Register(current);
            layout.rooms.Add(current);
            rooms.Add(current);
            if (i > 0)
            {
                current.data.neighbour4 = order[i - 1];
                current.data.waypoint4 = MakeWaypoint(current.name + " Left Entry", current.transform,
                                                      new Vector3(-300f, -25f, 0f));
                entries[current] = current.data.waypoint4;
            }
            if (i + 1 < order.Length)
            {
                current.data.neighbour2 = order[i + 1];
                current.data.waypoint2 = MakeWaypoint(current.name + " Right Entry", current.transform,
                                                      new Vector3(300f, -25f, 0f));
            }
        }
        entries[room] = entry;
        hall.data.blocked2 = !GameProgress.GetInstance().IsDoneEvent(GameGuardHallBattle.kEventId);
    }

    static RoomWaypoint MakeWaypoint(string name, Transform parent, Vector3 local)
    {
        var point = new GameObject(name);
        point.transform.SetParent(parent, false);
        point.transform.localPosition = local;
        RoomWaypoint waypoint = point.AddComponent<RoomWaypoint>();
        waypoint.facing = Direction.Right;
        return waypoint;
    }

    Room SavedRoom()
    {
        int saved = SaveUtility.GetInt(kSavedRoomKey, 0);
        if (saved < 0 || saved >= rooms.Count)
        {
            Debug.LogError("GameRoomShowcase: the saved room " + saved + " is not in the level; starting in the " +
                           room.name);
            saved = 0;
        }
        return rooms[saved];
    }

    void OnArrival(Room to)
    {
        SaveUtility.SetInt(kSavedRoomKey, rooms.IndexOf(to), true);
        Console.WriteLine("Game room: entered the " + to.name + " (frame " + Time.frameCount + ")");
        ShowLine(to);
    }

    void OnApplicationQuit()
    {
        if (manager && manager.currentRoom)
            SaveUtility.SetInt(kSavedRoomKey, rooms.IndexOf(manager.currentRoom), true);
    }

    // The line of the room, and in the entrance the step the puzzle has reached.
    void ShowLine(Room shown)
    {
        string key = lineKey;
        if (shown == hall)
            key = "hall_sign";
        else if (shown == keepEnd)
            key = "end_sign";
        else if (entrance && entrance.LockOpen)
            key = "way_open_sign";
        else if (entrance && entrance.KeyTaken)
            key = "key_sign";
        else if (entrance && entrance.DoorOpen && !entrance.KeyTaken)
            key = "door_open_sign";
        line.SetText(Language.GetText(key));
    }

    void Start()
    {
        if (Language.GetCurrentLanguage() == LanguageCode.AR)
            line.SetFont(arabicFont);
        ShowLine(manager.currentRoom);
        Debug.Log("Game room: the line says '" + line.GetText() + "'");
        var items = Resources.Load("Battle/ItemTable", typeof(ItemTable)) as ItemTable;
        var registry = Resources.Load("Battle/LevelRegistry", typeof(LevelRegistry)) as LevelRegistry;
        var heroLevels = Resources.Load("Battle/HeroLevels", typeof(LevelTable)) as LevelTable;
        var settings = Resources.Load("Battle/BattleSettings", typeof(BattleSettings)) as BattleSettings;
        var idle = Resources.Load("Timelines/HeroIdle", typeof(TextAsset)) as TextAsset;
        var tune = Resources.Load("Sounds/RoomMusic", typeof(AudioClip)) as AudioClip;
        Debug.Log("Game room: " + (items != null ? items.items.Count : -1) + " items, " +
                  (registry != null ? registry.levels.Count : -1) + " levels, the hero's table " +
                  (heroLevels != null ? heroLevels.levels.Count : -1) + " levels, poison " +
                  (settings != null ? settings.poisonDamage : -1) + "%, timeline HeroIdle " +
                  (idle != null ? CompTimelineReader.LoadDocument(idle.text).frameCount : -1) + " frames, clip " +
                  heroClips.GetClipByName("hero_attack").frames.Length + " frames, music " +
                  (tune != null ? tune.name : "none"));
    }

    void Update()
    {
        if (reportedParty || !manager || !manager.IsInputEnabled())
            return;
        reportedParty = true;
        var members = new List<string>();
        foreach (PlayerCharacter member in manager.party)
        {
            Vector3 at = member.transform.position;
            members.Add(member.name + " (" + member.GetCombatant().stats.values.maxHP + " HP) at " +
                        at.x.ToString("0") + ", " + at.y.ToString("0"));
        }
        Console.WriteLine("Game room: " + (manager.currentRoom ? manager.currentRoom.name : "no room") +
                          ", the party " + string.Join(" and ", members.ToArray()));
        var levels = new List<string>();
        foreach (PlayerCharacter member in manager.party)
            levels.Add(member.name + " level " + (member.characterLevel ? member.characterLevel.progress.level : 0) + " (" +
                       (member.characterLevel ? member.characterLevel.progress.xp : 0) + " experience)");
        Console.WriteLine("Game room: " + string.Join(", ", levels.ToArray()) + " (frame " + Time.frameCount + ")");
    }

    // A member's prefab: the character from the content, kept inactive, with its body, its combatant and
    // its place in the party; the manager makes the party's copies of it.
    void AddMember(string characterName, Character character, int spriteId, sp2dSpriteAnimationLibrary clips)
    {
        var source = Resources.Load("Battle/Characters/" + characterName, typeof(GameObject)) as GameObject;
        if (!source)
        {
            Debug.LogError("GameRoomShowcase: the character " + characterName + " cannot be loaded");
            return;
        }
        var root = Instantiate(source) as GameObject;
        root.SetActive(false);
        root.name = characterName;
        var body = new GameObject(characterName + " Body");
        body.transform.SetParent(root.transform, false);
        body.AddComponent<MeshFilter>();
        body.AddComponent("MeshRenderer");
        sp2dSprite sprite = sp2dSprite.AddComponent<sp2dSprite>(body, collection, spriteId);
        sprite.SetScale(new Vector3(kMemberPixels, kMemberPixels, 1f));
        sp2dSpriteAnimator idle = body.AddComponent<sp2dSpriteAnimator>();
        idle.Library = clips;
        idle.playAutomatically = true;
        TintableAnimationController animation = body.AddComponent<TintableAnimationController>();
        animation.sprite = sprite;
        GameMemberClips memberClips = body.AddComponent<GameMemberClips>();
        memberClips.idleTimeline = Resources.Load("Timelines/MemberIdle", typeof(TextAsset)) as TextAsset;
        memberClips.blockTimeline = Resources.Load("Timelines/" + characterName + "Block", typeof(TextAsset)) as TextAsset;
        memberClips.collection = collection;
        memberClips.pixels = kMemberPixels;
        CharacterFacing facing = root.AddComponent<CharacterFacing>();
        facing.sprite = sprite;
        BattleCharacter combatant = root.AddComponent<BattleCharacter>();
        combatant.animation = animation;
        combatant.facingSource = facing;
        combatant.displayName = Language.GetText(characterName == "Hero" ? "hero_name" : "mage_name");
        combatant.movement = root.AddComponent<MovementControls>();
        combatant.movement.facing = facing;
        combatant.movement.walkSpeed = 400f;
        PlayerCharacter member = root.AddComponent<PlayerCharacter>();
        member.character = character;
        member.characterLevel = root.GetComponent<CharacterLevel>();
        manager.partyPrefabs.Add(root);
    }
}
