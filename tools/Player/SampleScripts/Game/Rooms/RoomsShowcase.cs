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
using SpriteToolkit;
using TimelineAnimation;
using World;

public class RoomsShowcase : MonoBehaviour
{
    const string kLevelKey = "rooms-sample";
    const int kSageHurtHP = 8;

    sp2dSpriteCollectionData collection;
    readonly List<Room> rooms = new List<Room>();
    readonly Dictionary<RoomEvent, bool> doneBefore = new Dictionary<RoomEvent, bool>();
    AudioClip cue;
    bool cueHeard;

    void Start()
    {
        collection = SampleStart.Begin(gameObject);
        GameProgress progress = SampleStart.EnterLevel(kLevelKey);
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
        SampleRooms.Join(green, blue, -40f);
        SampleRooms.Join(blue, purple, -40f);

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

        ExplorationManager manager = SampleRooms.MakeLevel(rooms, green,
                                                           () => MakeMember("Hero", new Color(0.2f, 0.4f, 1f, 1f), 30),
                                                           () => MakeMember("Sage", new Color(1f, 0.85f, 0.2f, 1f), 20));
        SampleRooms.SortParty(manager);
        foreach (PlayerCharacter member in manager.party)
        {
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
        return SampleSquares.Make(collection, name, parent, scale, colour);
    }

    Room MakeRoom(string name, int column, Color colour)
    {
        Room room = SampleRooms.Make(collection, name, column, colour);
        room.Cleared += () => Console.WriteLine("Rooms: " + name + " cleared");
        rooms.Add(room);
        return room;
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
