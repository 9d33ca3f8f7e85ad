// The guard hall, the second room: its battle event stands the content's slime and bat (prefabs the
// level's pool keeps) there from the party's arrival. The battle itself is the game's: the HUD bar of the
// scene's HUD root, the members' command rings, their moves and the enemies' lunge and pounce with their
// tap stars, and the blows' rising numbers (pool prefabs of the content). The party's turn waits for the
// player, who fights through the members' rings; the HUD's end-turn button ends it. The victory is the
// game's own (its experience bars and level-up panels come from the content). Says what happened, one
// line each, with the frame, so a touch script can be timed against it. The battle's start and its victory play their banners from the object pool (GameBanner),
// the start one on the banner layer of the scene's HUD root. The hall's way on stays closed until the
// battle is won, on this start and every later one. The hall's sign and the frame it stands on
// (hiddenDuringBattle) go from the battle's intro until the battle is left: the HUD bar covers them
// while it is in, but it slides out for the victory.
using System;
using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

public class GameGuardHallBattle : MonoBehaviour
{
    public const string kEventId = "9b4e2d17-5c3a-4f08-a6e1-2d7c5b8f0a94";
    // The game's sprite ids in its content collection (the order of tools/GameContent/Sprites/Game.shapes).
    const int kWhiteSprite = 19;
    const int kMarkerSprite = 35;
    const float kVictoryHold = 1.5f;   // seconds after the battle ends before the way on opens
    const float kMarkerPixels = 32f;
    const float kMarkerLift = 24f; // above the head point
    // The banners' timelines' texels a unit (64, so a timeline pixel is a screen pixel at the banner's
    // scale of 64).
    const int kBannerTexels = 64;
    // The victory banner plays on the screen's centre, which stands behind the rooms for the level-up
    // panel (the panel steps 150 units forward itself): the band's layers step forward as far.
    const float kVictoryBannerDepth = -150f;

    // The enemies: the content's character (a prefab the level's pool keeps), where it stands in the hall
    // and its experience.
    struct EnemyPlace
    {
        public string character;
        public Vector3 at;
        public int experience;
    }
    static readonly EnemyPlace[] enemies = {
        new EnemyPlace { character = "Slime", at = new Vector3(160f, 20f, 0f), experience = 20 },
        new EnemyPlace { character = "Bat", at = new Vector3(280f, -70f, 0f), experience = 20 },
    };

    public Room hall;
    public ExplorationManager manager;
    public sp2dSpriteCollectionData collection;
    public sp2dBitmapFont latinFont;
    public sp2dBitmapFont arabicFont;
    public AudioClip battleMusic;
    public AudioClip victoryJingle;
    // What the party carries into the hall while its battle is still to be won: this many of the item,
    // when the inventory holds none of it (a new game, or every one used up in a lost fight).
    public Item supplies;
    public int suppliesCount;
    public BattleController battle;
    public BattleEvent battleEvent;
    public List<GameObject> hiddenDuringBattle = new List<GameObject>();
    public event Action Won;

    sp2dBitmapFont font;
    BattleState lastState;

    void Awake()
    {
        if (!hall || !manager || !collection || !latinFont)
        {
            Debug.LogError("GameGuardHallBattle: the hall, the manager, the collection and the font are needed");
            return;
        }
        font = latinFont;
        hall.data.blocked2 = !GameProgress.GetInstance().IsDoneEvent(kEventId);
        Won += () => hall.data.blocked2 = false;
        ObjectPool pool = ObjectPool.GetInstance();
        pool.Preload(MakeDefeatScreen(), 1);
        PreloadMarker(pool);
        PreloadBanners(pool, arabicFont);
        battleEvent = MakeBattleEvent(hall);

        // The stage's anchor: the formation and the victory line-up are measured from the hall's centre.
        var stage = new GameObject("Stage Anchor");
        stage.transform.position = hall.transform.position;
        InputBlocker blocker = stage.AddComponent<InputBlocker>();
        blocker.inputObjects.Add(blocker);

        StockSupplies();

        battle = gameObject.AddComponent<BattleController>();
        battle.TurnStartDelay = 0.25f;
        battle.EnemyDefeatInterval = 0.25f;
        battle.defaultMusic = battleMusic;
        battle.victoryJingle = victoryJingle;
        battle.StateEntered += OnStateEntered;
        battle.BattleEnded += result => Say("the battle ended, " + result + ", " + battle.BattleReward + " experience earned");
    }

    void Say(string line) { Console.WriteLine("Game battle: " + line + " (frame " + Time.frameCount + ")"); }

    void StockSupplies()
    {
        InventoryState inventory = GameProgress.GetInstance().GetInventory();
        if (!supplies || suppliesCount <= 0 || GameProgress.GetInstance().IsDoneEvent(kEventId) ||
            inventory.GetItemCount(supplies) > 0)
            return;
        inventory.AddItems(supplies, suppliesCount, false);
        Say("the party carries " + suppliesCount + " of " + supplies.name);
    }

    void OnStateEntered(BattleState state)
    {
        if (state == BattleState.Intro)
        {
            Say("the battle starts with " + battle.Enemies.Count + " enemies");
            StartCoroutine(HideSignDuringBattle());
            foreach (BattleCharacter enemy in battle.Enemies)
            {
                string enemyName = enemy.name;
                enemy.DamageTaken += (amount, critical) => Say("the " + enemyName + " took " + amount);
            }
            foreach (PlayerCharacter member in manager.party)
            {
                string memberName = member.name;
                BattleCharacter combatant = member.GetCombatant();
                combatant.DamageTaken += (amount, critical) => Say(memberName + " took " + amount);
                combatant.ActionStarting += action => Say(memberName + " uses " + action.ActionName);
            }
        }
        if (state == BattleState.PlayerCommand)
            Say("the party's turn");
        // Straight from the choosing, not after a member's move: the end-turn button ended the turn.
        if (lastState == BattleState.PlayerCommand && (state == BattleState.TurnSwitch || state == BattleState.EnemyTurn))
            Say("the party ends its turn");
        if (state == BattleState.EnemyTurn)
            Say("the enemies' turn");
        if (state == BattleState.Victory)
            StartCoroutine(ShowVictory());
        lastState = state;
    }

    IEnumerator HideSignDuringBattle()
    {
        SetShown(hiddenDuringBattle, false);
        while (battle.InBattle)
            yield return null;
        SetShown(hiddenDuringBattle, true);
    }

    static void SetShown(List<GameObject> objects, bool shown)
    {
        foreach (GameObject shownObject in objects)
            if (shownObject)
                shownObject.SetActive(shown);
    }

    IEnumerator ShowVictory()
    {
        Say("victory, " + battle.BattleReward + " experience");
        while (battle.InBattle)
            yield return null;
        yield return new WaitForSeconds(kVictoryHold);
        Say("the " + battleEvent.name + " is " + (battleEvent.IsDone() ? "done" : "not done"));
        if (Won != null)
            Won();
    }

    BattleEvent MakeBattleEvent(Room room)
    {
        var holder = new GameObject("Hall Battle");
        holder.SetActive(false);
        holder.transform.SetParent(room.transform, false);
        BattleEvent made = holder.AddComponent<BattleEvent>();
        made.eventId = kEventId;
        made.saveWhenDone = true;
        holder.SetActive(true);
        made.encounter.layout = BattleSetup.kLayoutLeft;
        for (int i = 0; i < enemies.Length; i++)
        {
            var pointObject = new GameObject("Spawn Point " + (i + 1));
            pointObject.transform.SetParent(room.transform, false);
            pointObject.transform.localPosition = enemies[i].at;
            EnemySpawnPoint point = pointObject.AddComponent<EnemySpawnPoint>();
            point.prefab = ObjectPool.GetInstance().GetPrefab(enemies[i].character);
            point.direction = Direction.Left;
            point.spawnValue = enemies[i].experience;
            point.dropsEnabled = false;
            made.encounter.spawnPoints.Add(point);
        }
        room.events.Add(made);
        return made;
    }

    // The marker over whoever may act or be aimed at.
    void PreloadMarker(ObjectPool pool)
    {
        var marker = new GameObject(PlayerCommandState.kMarkerPrefab);
        marker.SetActive(false);
        sp2dSprite look = MakeSprite(collection, kMarkerSprite, "Marker Look", marker.transform,
                                           new Vector3(0f, kMarkerLift, 0f), new Vector2(kMarkerPixels, kMarkerPixels));
        marker.AddComponent<SelectionMarker>().sprite = look;
        pool.Preload(marker, 2);
    }

    // The battle's start and victory banners under the names their phases ask for: in English, and in the
    // other language the game has (Arabic, in its font). Each is the banner's timeline with its line.
    void PreloadBanners(ObjectPool pool, sp2dBitmapFont arabicFont)
    {
        string[][] kinds = {
            new[] { IntroState.kBannerPrefabEnglish, IntroState.kBannerPrefab, "Timelines/BattleStartBanner", "battle_banner" },
            new[] { VictoryState.kBannerPrefabEnglish, VictoryState.kBannerPrefab, "Timelines/VictoryBanner", "battle_victory" },
        };
        foreach (string[] kind in kinds)
        {
            var timeline = Resources.Load(kind[2], typeof(TextAsset)) as TextAsset;
            if (!timeline)
            {
                Debug.LogError("GameGuardHallBattle: the banner timeline " + kind[2] + " cannot be loaded");
                continue;
            }
            float depth = kind[0] == VictoryState.kBannerPrefabEnglish ? kVictoryBannerDepth : 0f;
            pool.Preload(MakeBanner(kind[0], timeline, font, kind[3], depth), 1);
            pool.Preload(MakeBanner(kind[1], timeline, arabicFont, kind[3], depth), 1);
        }
    }

    GameObject MakeBanner(string prefabName, TextAsset timeline, sp2dBitmapFont lineFont, string textKey, float depth)
    {
        var root = new GameObject(prefabName);
        root.SetActive(false);
        root.transform.localScale = new Vector3(kBannerTexels, kBannerTexels, 1f);
        CharacterAnimation band = root.AddComponent<CharacterAnimation>();
        band.timelineAsset = timeline;
        band.spriteCollection = collection;
        band.unitDivisor = kBannerTexels;
        band.playOnStart = false;
        band.loop = false;
        band.depthOffset = depth;
        GameBanner banner = root.AddComponent<GameBanner>();
        banner.font = lineFont;
        banner.textKey = textKey;
        banner.textColour = new Color(1f, 0.85f, 0.3f, 1f);
        return root;
    }

    GameObject MakeDefeatScreen()
    {
        var root = new GameObject(DefeatScreen.kPrefab);
        root.SetActive(false);
        MakeSprite(collection, kWhiteSprite, "Defeat Cover", root.transform, new Vector3(0f, 0f, -50f),
                         new Vector2(960f, 640f)).SetColor(new Color(0.25f, 0.05f, 0.1f, 1f));
        root.AddComponent<DefeatScreen>();
        return root;
    }

    static sp2dSprite MakeSprite(sp2dSpriteCollectionData collection, int id, string name, Transform parent, Vector3 local,
                                 Vector2 pixels)
    {
        var holder = new GameObject(name);
        holder.transform.SetParent(parent, false);
        holder.transform.localPosition = local;
        holder.AddComponent<MeshFilter>();
        holder.AddComponent("MeshRenderer");
        sp2dSprite sprite = sp2dSprite.AddComponent<sp2dSprite>(holder, collection, id);
        sprite.SetScale(new Vector3(pixels.x, pixels.y, 1f));
        return sprite;
    }

    // For the banners' lines (GameBanner).
    public static sp2dTextMesh MakeText(sp2dBitmapFont font, string name, Transform parent, Vector3 local, float pixels,
                                        Color colour)
    {
        var holder = new GameObject(name);
        holder.transform.SetParent(parent, false);
        holder.transform.localPosition = local;
        return AddText(holder, font, pixels, colour);
    }

    // A centred text on the object itself, 64 characters at most.
    static sp2dTextMesh AddText(GameObject holder, sp2dBitmapFont font, float pixels, Color colour)
    {
        holder.AddComponent<MeshFilter>();
        holder.AddComponent("MeshRenderer");
        sp2dTextMesh text = holder.AddComponent<sp2dTextMesh>();
        text.SetFont(font);
        text.SetAnchor(sp2dTextAnchor.MiddleCenter);
        text.SetScale(new Vector3(pixels, pixels, 1f));
        text.SetMaxCharacters(64);
        text.SetColor(colour);
        text.SetColor2(colour);
        return text;
    }
}
