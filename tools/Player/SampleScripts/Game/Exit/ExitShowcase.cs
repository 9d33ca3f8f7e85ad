// The exit scene: a level's last three rooms in a row under a game camera that fits the 960 x 640 design
// area to the screen. In the first (green) a traveller speaks one line; the second (brown) holds a room
// shop with one offer, a potion for 10 on a grey stand; the third (dark blue) holds the exit gate
// (violet). A touch script moves the line on, drags the camera into the shop, taps the offer (the leader
// walks below it and the information panel comes up), taps the panel's buy button, drags on into the
// gate's room and, once the level-complete panel and the chapter page are up, taps the next level's node.
// The gate then walks the party into formation, fades out and leaves through the loading scene for the
// chosen level's scene. Says what happened, one line each. The gate's panel and the chapter map are in
// ExitShowcase.Gate.cs.
using System;
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

public partial class ExitShowcase : MonoBehaviour
{
    const int kSpritePixels = SampleSquares.kPixels;
    const string kLevelKey = "exit-sample";
    const string kNextLevelKey = "hillside";
    const string kNextScene = "Hillside";
    const int kStartCurrency = 30;

    public sp2dBitmapFont font;
    sp2dSpriteCollectionData collection;
    readonly System.Collections.Generic.List<Room> rooms = new System.Collections.Generic.List<Room>();
    RoomShop shop;
    bool shopOpened;
    CameraRig rig;

    void Start()
    {
        collection = SampleStart.Begin(gameObject);
        gameObject.AddComponent<InputBlocker>();
        ObjectPool pool = gameObject.AddComponent<ObjectPool>();
        pool.Preload(MakeConversationPlayer(), 1);

        Level level = MakeLevelAsset(kLevelKey, "Exit");
        Level next = MakeLevelAsset(kNextLevelKey, kNextScene);
        GameProgress progress = GameProgress.GetInstance();
        progress.AddLevel(level, false);
        progress.SetCurrentLevel(level);
        progress.UnlockNumber((int)level.chapter, false);
        InventoryState inventory = progress.GetInventory();
        inventory.SetCurrency(kStartCurrency, false);
        inventory.ItemAdded += (item, count) =>
            Say("Exit: bought " + item.name + " x" + count + ", " + inventory.GetCurrency() + " left");
        progress.LevelCompleted += done => Say("Exit: level " + done.levelKey + " done");

        Camera view = Camera.main;
        GameCamera fit = view.gameObject.AddComponent<GameCamera>();
        fit.settings.pixelsPerMeter = 1f;
        view.gameObject.AddComponent<sp2dUICamera>();
        rig = view.gameObject.AddComponent<CameraRig>();
        CameraPan pan = view.gameObject.AddComponent<CameraPan>();
        rig.fadeOverlay = MakeSquare("Fade", view.transform, new Vector3(0f, 0f, 8f), new Vector2(2000f, 1400f),
                                     new Color(0f, 0f, 0f, 0f));
        rig.fadeOverlay.gameObject.SetActive(false);
        pan.RoomExit += (room, travel, exit, entry) => Say("Exit: entered the " + room.name);

        Room talk = MakeRoom("Talk room", 0, new Color(0.2f, 0.45f, 0.25f, 1f));
        Room shopRoom = MakeRoom("Shop room", 1, new Color(0.4f, 0.3f, 0.2f, 1f));
        Room gateRoom = MakeRoom("Gate room", 2, new Color(0.15f, 0.2f, 0.4f, 1f));
        SampleRooms.Join(talk, shopRoom, -160f);
        SampleRooms.Join(shopRoom, gateRoom, -160f);
        AddDialogue(talk);

        ExplorationManager manager = MakeLevel(talk);
        shop = MakeShop(shopRoom);
        MakeGate(gateRoom, next, view.transform);
        Say("Exit: " + manager.party.Count + " members in the " + talk.name + ", " + inventory.GetCurrency() +
                          " to spend");
    }

    static void Say(string line) { Console.WriteLine(line); }

    // The shop opens once the party stands in its room and the room is shown.
    void Update()
    {
        if (shopOpened || !shop || !shop.inShopRoom || !shop.gameObject.activeInHierarchy)
            return;
        shopOpened = true;
        shop.StartCoroutine(shop.Open());
        Say("Exit: the shop opens");
    }

    static Level MakeLevelAsset(string key, string scene)
    {
        var level = ScriptableObject.CreateInstance<Level>();
        level.levelKey = key;
        level.sceneName = scene;
        level.chapter = LevelChapter.ChapterTwo;
        return level;
    }

    sp2dSprite MakeSquare(string name, Transform parent, Vector3 local, Vector2 size, Color colour)
    {
        return SampleSquares.Make(collection, name, parent, local, size, colour);
    }

    sp2dTextMesh MakeText(string name, Transform parent, Vector3 at, int anchor)
    {
        return SampleTexts.Make(font, name, parent, at, anchor);
    }

    // A touch target the size of its square.
    static sp2dUIItem Tappable(GameObject target, Vector2 size)
    {
        BoxCollider box = target.AddComponent<BoxCollider>();
        box.size = new Vector3(size.x, size.y, 2f);
        return target.AddComponent<sp2dUIItem>();
    }

    // The floor 10 behind its room.
    Room MakeRoom(string name, int column, Color colour)
    {
        Room room = SampleRooms.Make(collection, name, column, colour, 10f);
        rooms.Add(room);
        return room;
    }

    ExplorationManager MakeLevel(Room start)
    {
        ExplorationManager manager = SampleRooms.MakeLevel(rooms, start,
                                                           () => MakeMember("Hero", new Color(0.2f, 0.4f, 1f, 1f)),
                                                           () => MakeMember("Sage", new Color(1f, 0.85f, 0.2f, 1f)));
        SampleRooms.SortParty(manager);
        return manager;
    }

    // A party member's prefab, its feet at its position; it walks fast so the touch script's taps find
    // the world free again.
    GameObject MakeMember(string name, Color colour)
    {
        var root = new GameObject(name);
        root.SetActive(false);
        var body = new GameObject(name + " Body");
        body.transform.SetParent(root.transform, false);
        TintableAnimationController look = body.AddComponent<TintableAnimationController>();
        look.sprite = MakeSquare(name + " Sprite", body.transform, new Vector3(0f, 32f, 0f), new Vector2(40f, 64f), colour);
        look.sprite.gameObject.AddComponent<SortableSprite>();
        look.tint = colour; // the controller pushes its tint into the sprite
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

    // The traveller's line plays when the party starts in the room; a tap moves it on.
    void AddDialogue(Room room)
    {
        var holder = new GameObject("Traveller");
        holder.SetActive(false);
        holder.transform.SetParent(room.transform, false);
        holder.transform.localPosition = new Vector3(150f, -100f, 0f);
        MakeSquare("Traveller Sprite", holder.transform, new Vector3(0f, 32f, 0f), new Vector2(40f, 64f),
                   new Color(0.9f, 0.5f, 0.3f, 1f));
        DialogueEvent talk = holder.AddComponent<DialogueEvent>();
        talk.scene = new Conversation();
        talk.scene.lines.Add(new ConversationLine { id = "shop-ahead", text = "A shop lies ahead.", speaker = 0, side = 0 });
        holder.SetActive(true);
        room.events.Add(talk);
        room.Cleared += () => Say("Exit: the traveller has spoken");
    }

    // The pool's prefab of the dialogue's runner.
    GameObject MakeConversationPlayer()
    {
        var prefabs = new GameObject("Conversation Prefabs");
        prefabs.SetActive(false);
        var balloonObject = new GameObject("Balloon");
        balloonObject.transform.SetParent(prefabs.transform, false);
        SpeechBalloon balloon = balloonObject.AddComponent<SpeechBalloon>();
        balloon.balloonA = MakeBalloonShape("Balloon A", balloonObject.transform);
        balloon.balloonA.Anchor = 2;
        balloon.balloonB = MakeBalloonShape("Balloon B", balloonObject.transform);
        balloon.textA = MakeText("Text A", balloonObject.transform, new Vector3(0f, 30f, 0f), sp2dTextAnchor.MiddleLeft);
        balloon.textB = MakeText("Text B", balloonObject.transform, new Vector3(0f, 30f, 0f), sp2dTextAnchor.MiddleLeft);
        balloon.tail = new GameObject("Tail").transform;
        balloon.tail.SetParent(balloonObject.transform, false);

        var root = new GameObject(ConversationPlayer.kPrefabName);
        root.SetActive(false);
        // In front of the rooms, under the camera's view of the first room.
        root.transform.position = new Vector3(0f, 150f, -3f);
        ConversationPlayer player = root.AddComponent<ConversationPlayer>();
        player.container = root.transform;
        player.balloonPrefab = balloon;
        player.leftBalloonPosition = new Vector3(-150f, 20f, 0f);
        player.rightBalloonPosition = new Vector3(40f, 20f, 0f);
        return root;
    }

    sp2dNineSliceSprite MakeBalloonShape(string name, Transform parent)
    {
        var holder = new GameObject(name);
        holder.SetActive(false);
        holder.transform.SetParent(parent, false);
        holder.transform.localPosition = new Vector3(60f, 0f, 1f);
        holder.AddComponent<MeshFilter>();
        holder.AddComponent("MeshRenderer");
        sp2dNineSliceSprite shape = holder.AddComponent<sp2dNineSliceSprite>();
        shape.collection = collection;
        shape.color = new Color(0.95f, 0.95f, 0.85f, 1f);
        holder.SetActive(true);
        shape.SetScale(new Vector3(1f / kSpritePixels, 1f / kSpritePixels, 1f));
        return shape;
    }

    // One slot on a grey stand; the information panel above it with its green buy button.
    RoomShop MakeShop(Room room)
    {
        var holder = new GameObject("Shop");
        holder.SetActive(false);
        holder.transform.SetParent(room.transform, false);
        holder.transform.localPosition = new Vector3(0f, 0f, -5f); // the rooms stand 5 behind the party's plane
        MakeSquare("Stand", holder.transform, new Vector3(0f, -20f, 1f), new Vector2(100f, 60f), new Color(0.6f, 0.6f, 0.6f, 1f));
        RoomShop made = holder.AddComponent<RoomShop>();
        made.room = room;

        var potion = ScriptableObject.CreateInstance<Item>();
        potion.name = "Potion";
        potion.id = 1;
        potion.basePrice = 10;
        potion.iconName = "";
        var offer = ScriptableObject.CreateInstance<ShopOffer>();
        offer.id = "exit-shop-potion";
        offer.item = potion;

        var slotObject = new GameObject("Slot");
        slotObject.SetActive(false);
        slotObject.transform.SetParent(holder.transform, false);
        slotObject.transform.localPosition = new Vector3(0f, 30f, 0f);
        ShopSlot slot = slotObject.AddComponent<ShopSlot>();
        slot.icon = MakeSquare("Potion icon", slotObject.transform, Vector3.zero, new Vector2(40f, 40f), Color.white);
        slot.uiItem = Tappable(slotObject, new Vector2(80f, 80f));
        slot.button = slot.uiItem;
        slot.offer = offer;
        slotObject.SetActive(true);
        made.slots.Add(slot);
        made.replacementOffers.Add(null);

        var panelObject = new GameObject("Info panel");
        panelObject.transform.SetParent(holder.transform, false);
        panelObject.transform.localPosition = new Vector3(250f, 120f, -1f);
        MakeSquare("Panel backing", panelObject.transform, new Vector3(0f, 0f, 1f), new Vector2(220f, 160f),
                   new Color(0.9f, 0.85f, 0.7f, 1f));
        made.infoPanel = panelObject.AddComponent<ShopInfoPanel>();
        var buyObject = new GameObject("Buy");
        buyObject.transform.SetParent(panelObject.transform, false);
        buyObject.transform.localPosition = new Vector3(0f, -40f, 0f);
        MakeSquare("Buy backing", buyObject.transform, Vector3.zero, new Vector2(120f, 50f), new Color(0.2f, 0.7f, 0.3f, 1f));
        made.infoPanel.buyButton = Tappable(buyObject, new Vector2(120f, 50f));
        holder.SetActive(true);
        return made;
    }
}
