// The exploration scene: two rooms side by side, a green start room and a blue room to its right, and a
// party of three squares (blue, yellow, pink) under an exploration manager. The camera rig carries the
// camera pan: dragging the pointer left carries the camera into the blue room, which the party then
// enters. A short tap near a member pops up its red health bar over the HUD. Says what happened.
using System;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

public class ExplorationShowcase : MonoBehaviour
{
    const int kSpritePixels = SampleSquares.kPixels;
    const float kMemberScale = 4f;    // a member is 64 pixels square
    const float kTapTravel = 6f;      // pixels a tap may travel and still be a tap
    const float kTapReach = 48f;      // how near a member a tap must land

    sp2dSpriteCollectionData collection;
    ExplorationManager manager;
    Camera view;
    Vector3 pressedAt;
    bool reported;

    void Start()
    {
        collection = SampleSprites.WhiteSquares(kSpritePixels);
        view = Camera.main;
        ObjectPool pool = gameObject.AddComponent<ObjectPool>();
        pool.Preload(MakeWidgetPrefab(), 3);

        Room start = MakeRoom("Green room", new Vector3(0f, 0f, 5f), new Color(0.2f, 0.5f, 0.25f, 1f));
        Room right = MakeRoom("Blue room", new Vector3(960f, 0f, 5f), new Color(0.2f, 0.3f, 0.6f, 1f));
        start.data.neighbour2 = right;
        start.data.waypoint2 = SampleRooms.MakeWaypoint("Green right exit", start.transform, new Vector3(400f, -40f, 0f));
        right.data.neighbour4 = start;
        right.data.waypoint4 = SampleRooms.MakeWaypoint("Blue left exit", right.transform, new Vector3(-300f, -40f, 0f));

        GameObject rigObject = view.gameObject;
        rigObject.AddComponent<CameraRig>();
        CameraPan pan = rigObject.AddComponent<CameraPan>();
        pan.RoomExit += OnRoomExit;
        HudRoot hud = rigObject.AddComponent<HudRoot>();
        var layer = new GameObject("Widget layer");
        layer.transform.SetParent(rigObject.transform, false);
        layer.transform.localPosition = new Vector3(0f, 280f, 10f);
        hud.widgetLayer = layer.transform;

        // The level is built as a prefab is: inactive while its layout and party prefabs are set, then woken.
        var level = new GameObject("Level");
        level.SetActive(false);
        LevelLayout layout = level.AddComponent<LevelLayout>();
        layout.startRoom = start;
        layout.startEntry = start.data.waypoint4;
        layout.rooms.Add(start);
        layout.rooms.Add(right);
        manager = level.AddComponent<ExplorationManager>();
        var colours = new[] { new Color(0.2f, 0.4f, 1f, 1f), new Color(1f, 0.85f, 0.2f, 1f),
                              new Color(1f, 0.4f, 0.8f, 1f) };
        var names = new[] { "Hero", "Sage", "Warden" };
        for (int i = 0; i < names.Length; i++)
            manager.partyPrefabs.Add(MakeMember(names[i], (Character)(i + 1), colours[i]));
        level.SetActive(true);
        foreach (GameObject prefab in manager.partyPrefabs)
            Destroy(prefab);
        for (int i = 0; i < manager.party.Count; i++)
            manager.party[i].GetComponent<GemHealthTap>().xOffset = i * 120f - 120f;
    }

    void Update()
    {
        if (Input.GetMouseButtonDown(0))
            pressedAt = Input.mousePosition;
        if (Input.GetMouseButtonUp(0) && (Input.mousePosition - pressedAt).magnitude <= kTapTravel)
            TapNear(view.ScreenToWorldPoint(Input.mousePosition));
        if (!reported && manager && manager.currentRoom && manager.currentRoom.name == "Blue room" &&
            manager.inputEnabled && !CameraRig.GetInstance().IsMoving())
        {
            reported = true;
            var xs = new List<string>();
            foreach (PlayerCharacter member in manager.party)
                xs.Add(member.transform.position.x.ToString("0"));
            Console.WriteLine("Exploration: the party stands at x " + string.Join(", ", xs.ToArray()) +
                              ", the camera at x " + view.transform.position.x.ToString("0"));
        }
    }

    void TapNear(Vector3 point)
    {
        foreach (PlayerCharacter member in manager.party)
        {
            Vector3 d = member.transform.position - point;
            if (new Vector2(d.x, d.y).magnitude > kTapReach || !member.healthTap)
                continue;
            member.healthTap.OnMemberTapped();
            Console.WriteLine("Exploration: " + member.name + " shows its health widget");
            return;
        }
    }

    void OnRoomExit(Room room, Direction travel, RoomWaypoint exitPoint, RoomWaypoint entry)
    {
        Console.WriteLine("Exploration: the camera heads " + travel + " into the " + room.name);
    }

    sp2dSprite MakeSquare(string name, Transform parent, Vector3 scale, Color colour)
    {
        return SampleSquares.Make(collection, name, parent, scale, colour);
    }

    Room MakeRoom(string name, Vector3 position, Color colour)
    {
        var roomObject = new GameObject(name);
        roomObject.transform.position = position;
        MakeSquare(name + " Floor", roomObject.transform, new Vector3(960f / kSpritePixels, 640f / kSpritePixels, 1f),
                   colour);
        return roomObject.AddComponent<Room>();
    }

    GameObject MakeWidgetPrefab()
    {
        var prefab = new GameObject(GemHealthTap.kWidgetPrefab);
        prefab.SetActive(false);
        MakeSquare("Bar", prefab.transform, new Vector3(8f, 1.5f, 1f), new Color(0.9f, 0.1f, 0.1f, 1f));
        prefab.AddComponent<CharacterHealthWidget>();
        return prefab;
    }

    // A member's prefab: kept inactive; the manager makes the party's copies of it.
    GameObject MakeMember(string name, Character character, Color colour)
    {
        var root = new GameObject(name);
        root.SetActive(false);
        var body = new GameObject(name + " Body");
        body.transform.SetParent(root.transform, false);
        sp2dSprite sprite = MakeSquare(name + " Sprite", body.transform, new Vector3(kMemberScale, kMemberScale, 1f),
                                       colour);
        TintableAnimationController animation = body.AddComponent<TintableAnimationController>();
        animation.sprite = sprite;
        root.AddComponent<CharacterStats>();
        CharacterFacing facing = root.AddComponent<CharacterFacing>();
        BattleCharacter combatant = root.AddComponent<BattleCharacter>();
        combatant.animation = animation;
        combatant.facingSource = facing;
        PlayerCharacter member = root.AddComponent<PlayerCharacter>();
        member.character = character;
        root.AddComponent<GemHealthTap>();
        return root;
    }
}
