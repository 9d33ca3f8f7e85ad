// The puzzle scene: a room with a key on the floor (gold, left), a two-arm door (brown; its arms grey
// until solved, then green), a tap-platform door (blue) with its three platforms below it and the
// panel's sequence above it, and a chest (dark red, bottom right) holding two potions and a bronze key.
// The party's leader (blue) arrives holding the west key; the east key lies on the floor beside it. A
// touch script takes the key, taps both arms, taps the platforms in the panel's order and opens the
// chest: the leader walks to the key and to the chest's side and holds each thing up over its head
// before it is put away or fades into its key icon. Everything is recorded in the save, so a second
// run shows both doors and the chest open, no key, and grants nothing. Says what happened, one line
// each.
using System;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

public class PuzzleShowcase : MonoBehaviour
{
    const string kLevelKey = "puzzle-sample";
    const string kKeyAction = "KeyAction";

    static readonly Dictionary<PuzzleDoorTapPlatformType, Color> symbolColours =
        new Dictionary<PuzzleDoorTapPlatformType, Color> {
            { PuzzleDoorTapPlatformType.Sun, new Color(1f, 0.8f, 0.1f, 1f) },
            { PuzzleDoorTapPlatformType.Moon, new Color(0.85f, 0.85f, 1f, 1f) },
            { PuzzleDoorTapPlatformType.Leaf, new Color(0.2f, 0.8f, 0.3f, 1f) },
        };
    static readonly Color unsolvedArm = new Color(0.5f, 0.5f, 0.5f, 1f);
    static readonly Color solvedArm = new Color(0.2f, 0.9f, 0.3f, 1f);

    sp2dSpriteCollectionData collection;
    PuzzleDoorKeyPickup pickup;
    PuzzleDoor armDoor;
    PuzzleDoor tapDoor;
    TreasureChest chest;
    bool keyTaken;
    bool armDoorOpen;
    bool tapDoorOpen;
    bool chestOpen;
    ExplorationManager manager;
    ItemDisplay heldUp;
    static readonly Color leaderColour = new Color(0.2f, 0.4f, 1f, 1f);

    void Start()
    {
        collection = SampleStart.Begin(gameObject);
        ItemTable table = MakeTable();
        GameProgress progress = SampleStart.EnterLevel(kLevelKey);
        InventoryState inventory = progress.GetInventory();
        inventory.LoadSaved(table.items);

        Camera.main.gameObject.AddComponent<sp2dUICamera>();
        gameObject.AddComponent<InputBlocker>();
        ObjectPool pool = gameObject.AddComponent<ObjectPool>();
        pool.Preload(MakeDisplayPrefab(), 2);
        pool.Preload(MakeIconPrefab(), 1);
        var action = new GameObject(kKeyAction);
        action.SetActive(false);
        action.AddComponent<KeyItemAction>();
        pool.Preload(action, 1);

        pool.Preload(MakeKeyIconPrefab(), 1);
        MakeLevel(table);

        Room room = new GameObject("Puzzle room").AddComponent<Room>();
        MakeSquare("Floor", room.transform, new Vector3(0f, 0f, 10f), new Vector2(960f, 640f),
                   new Color(0.25f, 0.22f, 0.2f, 1f));
        pickup = MakePickup(room.transform);
        armDoor = MakeArmDoor(room.transform);
        tapDoor = MakeTapDoor(room.transform);
        chest = MakeChest(room.transform);

        Item west = table.GetItem(PuzzleDoor.ArmKeyItemIds[PuzzleDoor1ArmType.West]);
        if (!progress.IsResolvedObject("arm-door-west") && inventory.GetItemCount(west) == 0)
        {
            inventory.AddItem(west, true);
            Console.WriteLine("Puzzle: the party holds KeyWest");
        }
        inventory.ItemAdded += (item, count) => {
            if (chest.used)
                Console.WriteLine("Puzzle: the chest grants " + item.name + " x" + count);
        };
        inventory.KeyCountChanged += (type, count) => {
            if (chest.used)
                Console.WriteLine("Puzzle: the chest grants a " + type + " key");
        };
        keyTaken = progress.IsCollectedPickup(pickup.pickupKey);
        armDoorOpen = progress.IsOpenedDoor(armDoor.doorKey);
        tapDoorOpen = progress.IsOpenedDoor(tapDoor.doorKey);
        chestOpen = progress.IsOpenedObject(chest.chestKey);
        Console.WriteLine("Puzzle: key " + (keyTaken ? "gone" : "on the floor") + ", arm door " +
                          (armDoorOpen ? "open" : "closed") + ", tap door " + (tapDoorOpen ? "open" : "closed") +
                          ", chest " + (chestOpen ? "open" : "closed"));
    }

    void Update()
    {
        ReportHeldUp();
        GameProgress progress = GameProgress.GetInstance();
        if (!keyTaken && progress.IsCollectedPickup(pickup.pickupKey))
        {
            keyTaken = true;
            Console.WriteLine("Puzzle: took KeyEast");
        }
        if (!armDoorOpen && armDoor.IsOpen)
        {
            armDoorOpen = true;
            Console.WriteLine("Puzzle: the arm door opened");
        }
        if (!tapDoorOpen && tapDoor.IsOpen)
        {
            tapDoorOpen = true;
            Console.WriteLine("Puzzle: the tap door opened");
        }
        if (!chestOpen && chest.IsOpened())
        {
            chestOpen = true;
            Console.WriteLine("Puzzle: the chest is empty now");
        }
        foreach (PuzzleDoor1Arm arm in new[] { armDoor.arm2, armDoor.arm4 })
            arm.sprite1.SetColor(arm.solved ? solvedArm : unsolvedArm);
        foreach (PuzzleDoorTapPlatform platform in tapDoor.platforms)
            platform.overlay1.gameObject.SetActive(platform.pressed);
    }

    // Says what the leader holds up over its head, once each time a display comes up.
    void ReportHeldUp()
    {
        ItemDisplay shown = null;
        foreach (ItemDisplay display in FindObjectsOfType<ItemDisplay>())
            if (display.gameObject.activeInHierarchy)
                shown = display;
        if (shown && shown != heldUp && shown.item && manager && manager.leader)
        {
            Vector3 over = shown.transform.position - manager.leader.transform.position;
            Console.WriteLine("Puzzle: the leader holds up " + shown.item.name + " " + over.y + " over its head");
        }
        heldUp = shown;
    }

    // The level as a prefab is: inactive while its layout and the leader's prefab are set, then woken.
    void MakeLevel(ItemTable table)
    {
        var levelObject = new GameObject("Level");
        levelObject.SetActive(false);
        levelObject.AddComponent<LevelLayout>();
        levelObject.AddComponent<BattleController>();
        manager = levelObject.AddComponent<ExplorationManager>();
        manager.itemTable = table;
        GameObject prefab = MakeLeaderPrefab();
        manager.partyPrefabs.Add(prefab);
        levelObject.SetActive(true);
        Destroy(prefab);
        foreach (PlayerCharacter member in manager.party)
        {
            member.transform.position = new Vector3(-310f, -160f, -2f);
            member.gameObject.SetActive(true);
        }
    }

    // Its feet at its position, its square standing on them; it walks fast so the touch script's taps
    // find the world free again.
    GameObject MakeLeaderPrefab()
    {
        var root = new GameObject("Leader");
        root.SetActive(false);
        var body = new GameObject("Leader body");
        body.transform.SetParent(root.transform, false);
        TintableAnimationController look = body.AddComponent<TintableAnimationController>();
        look.sprite = MakeSquare("Leader sprite", body.transform, new Vector3(0f, 20f, 0f), new Vector2(24f, 40f),
                                 leaderColour);
        look.tint = leaderColour; // the controller pushes its tint into the sprite
        CharacterStats stats = root.AddComponent<CharacterStats>();
        stats.values.maxHP = stats.values.currentHP = 30;
        CharacterFacing facing = root.AddComponent<CharacterFacing>();
        MovementControls walk = root.AddComponent<MovementControls>();
        walk.walkSpeed = 500f;
        BattleCharacter combatant = root.AddComponent<BattleCharacter>();
        combatant.animation = look;
        combatant.movement = walk;
        combatant.facingSource = facing;
        root.AddComponent<PlayerCharacter>().worldBehaviour = walk;
        return root;
    }

    GameObject MakeKeyIconPrefab()
    {
        var prefab = new GameObject(HoldUpMoves.kKeyIconPrefix + KeyType.Bronze);
        prefab.SetActive(false);
        MakeSquare("Bronze icon", prefab.transform, Vector3.zero, new Vector2(20f, 20f), new Color(0.8f, 0.5f, 0.2f, 1f));
        TimedRemoval removal = prefab.AddComponent<TimedRemoval>();
        removal.mode = TimedRemoval.kModePool;
        removal.delay = 1f;
        return prefab;
    }

    ItemTable MakeTable()
    {
        ItemTable table = ScriptableObject.CreateInstance<ItemTable>();
        foreach (PuzzleDoor1ArmType type in new[] { PuzzleDoor1ArmType.East, PuzzleDoor1ArmType.West })
        {
            var key = ScriptableObject.CreateInstance<ItemDescriptor>();
            key.name = PuzzleDoorKeyPickup.ItemNames[type];
            key.id = PuzzleDoor.ArmKeyItemIds[type];
            key.actionName = kKeyAction;
            table.items.Add(key);
            table.ids.Add(key.id);
        }
        var potion = ScriptableObject.CreateInstance<Item>();
        potion.name = "Potion";
        potion.id = 1;
        table.items.Add(potion);
        table.ids.Add(1);
        return table;
    }

    sp2dSprite MakeSquare(string name, Transform parent, Vector3 local, Vector2 size, Color colour)
    {
        return SampleSquares.Make(collection, name, parent, local, size, colour);
    }

    // A touch target the size of its square.
    static sp2dUIItem Tappable(GameObject target, Vector2 size)
    {
        BoxCollider box = target.AddComponent<BoxCollider>();
        box.size = new Vector3(size.x, size.y, 10f);
        return target.AddComponent<sp2dUIItem>();
    }

    PuzzleDoorKeyPickup MakePickup(Transform room)
    {
        var holder = new GameObject("East key");
        holder.SetActive(false);
        holder.transform.SetParent(room, false);
        holder.transform.localPosition = new Vector3(-350f, -150f, 0f);
        PuzzleDoorKeyPickup key = holder.AddComponent<PuzzleDoorKeyPickup>();
        key.pickupKey = "east-key";
        key.m_keyType = PuzzleDoor1ArmType.East;
        key.uiItem = Tappable(holder, new Vector2(60f, 60f));
        key.keySprite = MakeSquare("Key", holder.transform, Vector3.zero, new Vector2(40f, 24f),
                                   new Color(0.95f, 0.8f, 0.2f, 1f));
        key.glow = MakeSquare("Glow", holder.transform, new Vector3(0f, 0f, 1f), new Vector2(56f, 40f),
                              new Color(1f, 0.95f, 0.6f, 1f));
        var trigger = new GameObject("Key trigger");
        trigger.transform.SetParent(holder.transform, false);
        key.roomTrigger = trigger.AddComponent<RoomArrivalTrigger>();
        key.roomTrigger.drivesTarget = false;
        holder.SetActive(true);
        key.roomTrigger.active = true; // the room is clear from the start
        return key;
    }

    PuzzleDoor MakeDoorFrame(Transform room, string key, Vector3 at, PuzzleDoorMode mode)
    {
        var holder = new GameObject(key);
        holder.SetActive(false);
        holder.transform.SetParent(room, false);
        holder.transform.localPosition = at;
        PuzzleDoor door = holder.AddComponent<PuzzleDoor>();
        door.doorKey = key;
        door.m_mode = mode;
        Color wood = mode == PuzzleDoorMode.Arms ? new Color(0.45f, 0.25f, 0.1f, 1f) : new Color(0.2f, 0.3f, 0.6f, 1f);
        door.leftLeaf = MakeSquare("Left leaf", holder.transform, new Vector3(-40f, 0f, 2f), new Vector2(78f, 200f), wood)
                            .transform;
        door.rightLeaf = MakeSquare("Right leaf", holder.transform, new Vector3(40f, 0f, 2f), new Vector2(78f, 200f), wood)
                             .transform;
        return door;
    }

    PuzzleDoor1Arm MakeArm(PuzzleDoor door, string name, float x, PuzzleDoor1ArmType type)
    {
        var holder = new GameObject(name);
        holder.transform.SetParent(door.transform, false);
        holder.transform.localPosition = new Vector3(x, 0f, 0f);
        PuzzleDoor1Arm arm = holder.AddComponent<PuzzleDoor1Arm>();
        arm.armKey = door.doorKey + "-" + type.ToString().ToLowerInvariant();
        arm.m_armType = type;
        arm.uiItem = Tappable(holder, new Vector2(50f, 50f));
        arm.sprite1 = MakeSquare("Arm", holder.transform, new Vector3(0f, 0f, 1f), new Vector2(40f, 40f), unsolvedArm);
        return arm;
    }

    PuzzleDoor MakeArmDoor(Transform room)
    {
        PuzzleDoor door = MakeDoorFrame(room, "arm-door", new Vector3(-100f, 50f, 0f), PuzzleDoorMode.Arms);
        door.arm1 = MakeArm(door, "Arm 1", -60f, PuzzleDoor1ArmType.North);
        door.arm2 = MakeArm(door, "Arm 2", -60f, PuzzleDoor1ArmType.East);
        door.arm3 = MakeArm(door, "Arm 3", 0f, PuzzleDoor1ArmType.Centre);
        door.arm4 = MakeArm(door, "Arm 4", 60f, PuzzleDoor1ArmType.West);
        door.arm5 = MakeArm(door, "Arm 5", 60f, PuzzleDoor1ArmType.South);
        door.m_armCount = 2;
        door.gameObject.SetActive(true);
        return door;
    }

    PuzzleDoor MakeTapDoor(Transform room)
    {
        PuzzleDoor door = MakeDoorFrame(room, "tap-door", new Vector3(250f, 100f, 0f), PuzzleDoorMode.TapPlatforms);
        door.m_platformCount = 3;
        var symbols = new[] { PuzzleDoorTapPlatformType.Sun, PuzzleDoorTapPlatformType.Moon,
                              PuzzleDoorTapPlatformType.Leaf };
        for (int i = 0; i < symbols.Length; i++)
        {
            var holder = new GameObject("Platform " + symbols[i]);
            holder.transform.SetParent(door.transform, false);
            PuzzleDoorTapPlatform platform = holder.AddComponent<PuzzleDoorTapPlatform>();
            platform.m_platformType = symbols[i];
            platform.uiItem = Tappable(holder, new Vector2(60f, 60f));
            MakeSquare("Stone", holder.transform, new Vector3(0f, 0f, 1f), new Vector2(60f, 40f), symbolColours[symbols[i]]);
            platform.overlay1 = MakeSquare("Pressed", holder.transform, new Vector3(0f, 0f, 0.5f), new Vector2(24f, 24f),
                                           Color.white);
            door.platforms.Add(platform);
            // The panel shows the same symbols in the door's order.
            MakeSquare("Panel " + symbols[i], door.transform, new Vector3((i - 1) * 30f, 130f, 0f), new Vector2(24f, 24f),
                       symbolColours[symbols[i]]);
        }
        var panelObject = new GameObject("Panel");
        panelObject.transform.SetParent(door.transform, false);
        door.solutionPanel = panelObject.AddComponent<PuzzleDoorSolutionPanel>();
        door.solutionPanel.door = door;
        door.gameObject.SetActive(true);
        return door;
    }

    TreasureChest MakeChest(Transform room)
    {
        var holder = new GameObject("Chest");
        holder.SetActive(false);
        holder.transform.SetParent(room, false);
        holder.transform.localPosition = new Vector3(350f, -230f, 0f);
        TreasureChest box = holder.AddComponent<TreasureChest>();
        box.chestKey = "chest";
        box.uiItem = Tappable(holder, new Vector2(90f, 60f));
        box.leftStandOffset = new Vector3(-75f, -10f, 0f); // clear of this wide chest
        MakeSquare("Lid", holder.transform, new Vector3(0f, 0f, 1f), new Vector2(90f, 60f), new Color(0.5f, 0.1f, 0.1f, 1f));
        var potion = ItemTable.GetInstance().items.Find(item => item.name == "Potion");
        var bronze = ScriptableObject.CreateInstance<KeyItem>();
        bronze.name = "Bronze key";
        bronze.keyType = KeyType.Bronze;
        box.contents.Add(potion);
        box.contents.Add(bronze);
        box.counts.Add(2);
        var trigger = new GameObject("Chest trigger");
        trigger.transform.SetParent(holder.transform, false);
        box.roomTrigger = trigger.AddComponent<RoomArrivalTrigger>();
        box.roomTrigger.drivesTarget = false;
        holder.SetActive(true);
        box.roomTrigger.active = true;
        return box;
    }

    GameObject MakeDisplayPrefab()
    {
        var prefab = new GameObject(ItemDisplay.kPrefab);
        prefab.SetActive(false);
        ItemDisplay display = prefab.AddComponent<ItemDisplay>();
        display.sprite = MakeSquare("Shown", prefab.transform, Vector3.zero, new Vector2(32f, 32f), new Color(1f, 0.9f, 0.1f, 1f));
        return prefab;
    }

    GameObject MakeIconPrefab()
    {
        var prefab = new GameObject(ItemAction.kIconPrefab);
        prefab.SetActive(false);
        SampleSquares.On(collection, prefab, new Vector3(1.5f, 1.5f, 1f), new Color(0.95f, 0.8f, 0.2f, 1f));
        return prefab;
    }
}
