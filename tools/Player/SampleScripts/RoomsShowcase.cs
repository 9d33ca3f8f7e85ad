// The rooms scene: three rooms in a row on the level's grid, green, blue and purple, under a game
// camera that fits the 960 x 640 design area to the screen. The green room holds a reward (a yellow
// gem held up over the leader), the blue one a healing spot (a white fountain) and the purple one a
// sound cue. A touch script drags the camera from room to room; each room runs its events when the
// party arrives and says it is cleared. The reward is recorded in the save, so a second run on the same
// save grants nothing. The leader (blue) stands a little lower than the sage (yellow), so the depth
// sorter draws it in front. Says what happened, one line each.
using System;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using TimelineAnimation;
using World;

public class RoomsShowcase : MonoBehaviour
{
    const int kSpritePixels = 16;
    const int kCaptureFramerate = 60;
    const float kRoomSpacing = 1200f; // world units (one a native pixel); the gaps show the background
    const string kLevelKey = "rooms-sample";
    const int kSageHurtHP = 8;

    sp2dSpriteCollectionData collection;
    readonly List<Room> rooms = new List<Room>();
    readonly Dictionary<RoomEvent, bool> doneBefore = new Dictionary<RoomEvent, bool>();
    AudioClip cue;
    bool cueHeard;

    void Start()
    {
        Time.captureFramerate = kCaptureFramerate;
        collection = SampleSprites.WhiteSquares(kSpritePixels);
        gameObject.AddComponent<SaveUtility>();
        var level = ScriptableObject.CreateInstance<Level>();
        level.levelKey = kLevelKey;
        GameProgress progress = GameProgress.GetInstance();
        progress.LoadSaved();
        progress.AddLevel(level, false);
        progress.SetCurrentLevel(level);
        progress.GetInventory().ItemAdded += (item, count) =>
            Console.WriteLine("Rooms: granted " + item.name + " x" + count);

        Camera view = Camera.main;
        GameCamera fit = view.gameObject.AddComponent<GameCamera>();
        fit.settings.pixelsPerMeter = 1f;
        ObjectPool pool = gameObject.AddComponent<ObjectPool>();
        pool.Preload(MakeDisplayPrefab(), 1);

        Room green = MakeRoom("Green room", 0, new Color(0.2f, 0.5f, 0.25f, 1f));
        Room blue = MakeRoom("Blue room", 1, new Color(0.2f, 0.3f, 0.6f, 1f));
        Room purple = MakeRoom("Purple room", 2, new Color(0.5f, 0.25f, 0.55f, 1f));
        Join(green, blue);
        Join(blue, purple);

        var gem = ScriptableObject.CreateInstance<Item>();
        gem.name = "Gem";
        RewardEvent reward = AddEvent<RewardEvent>(green, "Gem reward", "7f9c2d1e-5b3a-4c8e-9a61-2f4d8b0c3e15");
        reward.reward = gem;
        reward.transform.localPosition = new Vector3(120f, -60f, 0f);

        HealingSpotEvent heal = AddEvent<HealingSpotEvent>(blue, "Fountain", "");
        heal.healTarget = MakeSquare("Fountain stone", blue.transform, new Vector3(3f, 4f, 1f), Color.white).gameObject;
        heal.healTarget.transform.localPosition = new Vector3(200f, 120f, 0f);
        blue.AddSortable(heal.healTarget.AddComponent<SortableSprite>());

        cue = AudioClip.Create("Chime", 44100, 1, 44100, false, false);
        SoundCueEvent chime = AddEvent<SoundCueEvent>(purple, "Chime", "");
        chime.sound = cue;

        GameObject rigObject = view.gameObject;
        rigObject.AddComponent<CameraRig>();
        CameraPan pan = rigObject.AddComponent<CameraPan>();
        pan.RoomExit += (room, travel, exit, entry) => Console.WriteLine("Rooms: entered the " + room.name);

        // The level is built as a prefab is: inactive while its layout and party prefabs are set, then woken.
        var levelObject = new GameObject("Level");
        levelObject.SetActive(false);
        RoomMap map = levelObject.AddComponent<RoomMap>();
        LevelLayout layout = levelObject.AddComponent<LevelLayout>();
        layout.startRoom = green;
        foreach (Room room in rooms)
        {
            map.Register(room);
            layout.rooms.Add(room);
        }
        ExplorationManager manager = levelObject.AddComponent<ExplorationManager>();
        manager.partyPrefabs.Add(MakeMember("Hero", new Color(0.2f, 0.4f, 1f, 1f), 30));
        manager.partyPrefabs.Add(MakeMember("Sage", new Color(1f, 0.85f, 0.2f, 1f), 20));
        levelObject.SetActive(true);
        foreach (GameObject prefab in manager.partyPrefabs)
            Destroy(prefab);
        // The party walks every room, so its members sort in the level's sorter itself.
        foreach (PlayerCharacter member in manager.party)
        {
            map.GetSorter().GetSortables().AddRange(member.GetComponentsInChildren<SortableSprite>(true));
            BattleCharacter combatant = member.GetCombatant();
            string memberName = member.name;
            combatant.Healed += amount =>
                Console.WriteLine("Rooms: " + memberName + " healed to " + combatant.stats.values.currentHP);
        }
        // The sage is hurt on the way to the healing spot's room.
        BattleCharacter sage = manager.party.Count > 1 ? manager.party[1].GetCombatant() : null;
        pan.RoomExit += (room, travel, exit, entry) => {
            if (room == blue && sage && sage.stats)
                sage.stats.values.currentHP = kSageHurtHP;
        };
        Console.WriteLine("Rooms: entered the " + green.name);
    }

    void Update()
    {
        foreach (Room room in rooms)
            foreach (RoomEvent roomEvent in room.events)
            {
                bool done = roomEvent.IsDone();
                bool was;
                if (doneBefore.TryGetValue(roomEvent, out was) && done && !was)
                    Console.WriteLine("Rooms: the " + roomEvent.GetType().Name + " of the " + room.name + " ran");
                doneBefore[roomEvent] = done;
            }
        if (!cueHeard && SoundManager.GetInstance())
            foreach (AudioSource source in SoundManager.GetInstance().GetComponentsInChildren<AudioSource>(true))
                if (source.isPlaying && source.clip == cue)
                {
                    cueHeard = true;
                    Console.WriteLine("Rooms: the chime sounds");
                }
    }

    sp2dSprite MakeSquare(string name, Transform parent, Vector3 scale, Color colour)
    {
        var look = new GameObject(name);
        look.transform.SetParent(parent, false);
        look.AddComponent<MeshFilter>();
        look.AddComponent("MeshRenderer");
        sp2dSprite sprite = sp2dSprite.AddComponent<sp2dSprite>(look, collection, 0);
        sprite.SetScale(scale);
        sprite.SetColor(colour);
        return sprite;
    }

    Room MakeRoom(string name, int column, Color colour)
    {
        var roomObject = new GameObject(name);
        roomObject.transform.position = new Vector3(column * kRoomSpacing, 0f, 5f);
        MakeSquare(name + " Floor", roomObject.transform, new Vector3(960f / kSpritePixels, 640f / kSpritePixels, 1f),
                   colour);
        Room room = roomObject.AddComponent<Room>();
        room.data.gridPosition = new Vector2(column, 0f);
        room.Cleared += () => Console.WriteLine("Rooms: " + name + " cleared");
        rooms.Add(room);
        return room;
    }

    // Left room's right side to right room's left side, each with the waypoint the party arrives at.
    static void Join(Room left, Room right)
    {
        left.data.neighbour2 = right;
        right.data.neighbour4 = left;
        left.data.waypoint2 = MakeWaypoint(left.name + " right waypoint", left.transform, new Vector3(400f, -40f, 0f));
        right.data.waypoint4 = MakeWaypoint(right.name + " left waypoint", right.transform, new Vector3(-300f, -40f, 0f));
    }

    static RoomWaypoint MakeWaypoint(string name, Transform room, Vector3 local)
    {
        var point = new GameObject(name);
        point.transform.SetParent(room, false);
        point.transform.localPosition = local;
        return point.AddComponent<RoomWaypoint>();
    }

    // Woken once its id is set, so it finds its done state in the save.
    T AddEvent<T>(Room room, string name, string id) where T : RoomEvent
    {
        var holder = new GameObject(name);
        holder.SetActive(false);
        holder.transform.SetParent(room.transform, false);
        T roomEvent = holder.AddComponent<T>();
        roomEvent.eventId = id;
        holder.SetActive(true);
        room.events.Add(roomEvent);
        return roomEvent;
    }

    GameObject MakeDisplayPrefab()
    {
        var prefab = new GameObject(ItemDisplay.kPrefab);
        prefab.SetActive(false);
        ItemDisplay display = prefab.AddComponent<ItemDisplay>();
        display.sprite = MakeSquare("Gem", prefab.transform, new Vector3(1.5f, 1.5f, 1f), new Color(1f, 0.9f, 0.1f, 1f));
        return prefab;
    }

    // A party member's prefab: inactive, instantiated by the exploration manager.
    GameObject MakeMember(string name, Color colour, int maxHP)
    {
        var root = new GameObject(name);
        root.SetActive(false);
        var body = new GameObject(name + " Body");
        body.transform.SetParent(root.transform, false);
        sp2dSprite sprite = MakeSquare(name + " Sprite", body.transform, new Vector3(4f, 4f, 1f), colour);
        sprite.gameObject.AddComponent<SortableSprite>();
        TintableAnimationController animation = body.AddComponent<TintableAnimationController>();
        animation.sprite = sprite;
        CharacterStats stats = root.AddComponent<CharacterStats>();
        stats.values.maxHP = maxHP;
        root.AddComponent<CharacterFacing>();
        BattleCharacter combatant = root.AddComponent<BattleCharacter>();
        combatant.animation = animation;
        root.AddComponent<PlayerCharacter>();
        return root;
    }

}
