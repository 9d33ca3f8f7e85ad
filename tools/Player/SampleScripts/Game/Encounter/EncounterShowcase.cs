// The encounter scene: two rooms on the level's grid, a grey gate room and a green battle room whose
// battle event stands two red enemies there from the party's arrival. A touch script drags the camera
// into the battle room; the event starts the battle. A tap on the upper screen while the party chooses
// makes the hero strike (both enemies at once); the strike's tap window takes a timed tap. Without that
// tap the party passes its turns and the enemies knock the sage out. A victory shares the experience
// (the hero acted, the sage did not), levels the hero up and completes the event; the first enemy drops
// a gem to tap. A tap on the lower screen while the party chooses fuses the hero and the sage into one
// large fighter (drawn from the scene's fight timeline) that strikes both enemies. A defeat shows the
// defeat screen; the party then leaves the battle, and walking back in
// offers the battle again. Says what happened, one line each.
using System;
using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

public class EncounterShowcase : MonoBehaviour
{
    const int kSpritePixels = SampleSquares.kPixels;
    const string kLevelKey = "encounter-sample";
    const string kEnemyPrefab = "Slime";
    const float kWaitForChoice = 1.0f; // seconds the party's choice waits for a tap before it passes
    const float kLeaveDefeatAfter = 1.0f; // seconds the defeat screen shows in the sample

    public TextAsset fightTimeline; // the fused fighter's clip: frames only
    public TextAsset bannerTimeline; // the start banner's clip: frames only

    sp2dSpriteCollectionData collection;
    BattleController battle;
    ExplorationManager manager;
    BattleEvent encounter;
    Ability strike;
    Ability fusion;
    Item gem;
    bool attackChosen;
    bool fusionChosen;
    int arrivals;

    void Start()
    {
        collection = SampleStart.Begin(gameObject, 141);
        GameProgress progress = SampleStart.EnterLevel(kLevelKey);
        gem = ScriptableObject.CreateInstance<Item>();
        gem.name = "Gem";
        progress.GetInventory().ItemAdded += (item, count) =>
            Console.WriteLine("Encounter: picked up " + item.name + " x" + count);

        Camera view = Camera.main;
        GameCamera fit = view.gameObject.AddComponent<GameCamera>();
        fit.settings.pixelsPerMeter = 1f;
        view.gameObject.AddComponent<sp2dUICamera>().raycastType = sp2dUIRaycastType.Physics2D;
        ObjectPool pool = gameObject.AddComponent<ObjectPool>();
        pool.Preload(MakeEnemyPrefab(), 4);
        pool.Preload(MakeDropPrefab(), 2);
        pool.Preload(MakeDefeatScreen(), 1);
        var strikePrefab = new GameObject(EncounterStrike.kPrefabName);
        strikePrefab.SetActive(false);
        strikePrefab.AddComponent<EncounterStrike>();
        pool.Preload(strikePrefab, 2);
        strike = ScriptableObject.CreateInstance<Ability>();
        strike.actionPrefab = strikePrefab;
        strike.actionName = "Strike";
        strike.targetGroup = TargetSelectState.kEveryoneGroup; // tap an enemy
        fusion = MakeFusion(pool);
        MakeStartBanners(pool, view.transform);

        Room gate = SampleRooms.Make(collection, "Gate room", 0, new Color(0.35f, 0.35f, 0.38f, 1f));
        Room arena = SampleRooms.Make(collection, "Battle room", 1, new Color(0.2f, 0.5f, 0.25f, 1f));
        SampleRooms.JoinArena(gate, arena);
        encounter = MakeBattleEvent(arena);

        SampleRooms.MakeStage(arena);

        GameObject rigObject = view.gameObject;
        rigObject.AddComponent<CameraRig>();
        CameraPan pan = rigObject.AddComponent<CameraPan>();
        pan.RoomExit += (room, travel, exit, entry) => OnArrival(room);

        manager = SampleRooms.MakeLevel(new[] {gate, arena}, gate,
                                        () => MakeMember("Hero", new Color(0.2f, 0.4f, 1f, 1f), 40),
                                        () => MakeMember("Sage", new Color(1f, 0.85f, 0.2f, 1f), 60));
        manager.party[0].character = Character.Hero;
        manager.party[1].character = Character.Sage;
        SampleRooms.SortParty(manager);
        foreach (PlayerCharacter member in manager.party)
        {
            string memberName = member.name;
            member.GetCombatant().DamageTaken += (amount, critical) =>
                Console.WriteLine("Encounter: " + memberName + " took " + amount);
            member.characterLevel.LevelGained += (character, reached) =>
                Console.WriteLine("Encounter: " + memberName + " reached level " + reached);
        }

        battle = gameObject.AddComponent<BattleController>();
        battle.TurnStartDelay = 0.25f;
        battle.EnemyDefeatInterval = 0.25f;
        battle.StateEntered += OnStateEntered;
        battle.BattleEnded += result => Console.WriteLine("Encounter: the battle ended, " + result + ", " +
                                                          battle.BattleReward + " experience earned");
        DefeatScreen.Shown += screen => StartCoroutine(LeaveDefeat(screen));
        Console.WriteLine("Encounter: entered the " + gate.name);
    }

    void OnArrival(Room room)
    {
        Console.WriteLine("Encounter: entered the " + room.name);
        if (room == encounter.room)
            StartCoroutine(ReportGroup(room, ++arrivals));
    }

    // A frame later: the room has prepared its events by then.
    IEnumerator ReportGroup(Room room, int arrival)
    {
        yield return null;
        foreach (BattleCharacter enemy in encounter.encounter.enemies)
        {
            BattleCharacter watched = enemy;
            watched.DamageTaken -= ReportEnemyDamage;
            watched.DamageTaken += ReportEnemyDamage;
        }
        Console.WriteLine("Encounter: " + encounter.encounter.enemies.Count + " enemies stand in the " + room.name +
                          (encounter.IsDone() ? ", the battle is done" : "") + " (arrival " + arrival + ")");
    }

    void ReportEnemyDamage(int amount, bool critical)
    {
        Console.WriteLine("Encounter: an enemy took " + amount + (critical ? " (critical)" : ""));
    }

    readonly List<BattleDrop> reportedDrops = new List<BattleDrop>();

    void Update()
    {
        foreach (BattleDrop drop in FindObjectsOfType<BattleDrop>())
        {
            bool landed = drop.gameObject.activeInHierarchy && drop.touchItem && drop.touchItem.enabled;
            if (landed && !reportedDrops.Contains(drop))
            {
                reportedDrops.Add(drop);
                Console.WriteLine("Encounter: a " + drop.GetItem().name + " landed, waiting to be tapped");
            }
        }
        for (int i = 0; i < Input.touchCount; i++)
        {
            Touch touch = Input.GetTouch(i);
            if (touch.phase != TouchPhase.Began)
                continue;
            if (touch.position.y >= Screen.height * 0.6f)
                attackChosen = true;
            else if (touch.position.y < Screen.height * 0.2f)
                fusionChosen = true;
        }
    }

    void OnStateEntered(BattleState state)
    {
        Console.WriteLine("Encounter: state " + (int)state + " " + state);
        if (state == BattleState.Intro)
            Console.WriteLine("Encounter: the battle starts from the " + encounter.name + " with " +
                              battle.Enemies.Count + " enemies");
        if (state == BattleState.PlayerCommand)
            StartCoroutine(Choose());
        if (state == BattleState.Victory)
            StartCoroutine(ReportVictory());
    }

    // The hero strikes when the player tapped the upper screen; otherwise the party passes its turn.
    IEnumerator Choose()
    {
        attackChosen = fusionChosen = false;
        for (float waited = 0f; waited < kWaitForChoice && !attackChosen && !fusionChosen; waited += Time.deltaTime)
            yield return null;
        var commands = battle.GetActivePhase(BattleState.PlayerCommand) as PlayerCommandState;
        if (commands == null || battle.CurrentState != BattleState.PlayerCommand)
            yield break;
        PlayerCharacter hero = manager.party[0];
        if (fusionChosen && commands.CanAct(hero))
        {
            Console.WriteLine("Encounter: the hero and the sage fuse");
            commands.OnMenuChoiceMade(hero, fusion);
        }
        else if (attackChosen && commands.CanAct(hero))
        {
            Console.WriteLine("Encounter: the hero chooses Strike");
            commands.OnMenuChoiceMade(hero, strike);
        }
        else
        {
            Console.WriteLine("Encounter: the party passes its turn");
            commands.EndTurn();
        }
    }

    IEnumerator ReportVictory()
    {
        var victory = battle.GetActivePhase(BattleState.Victory) as VictoryState;
        while (battle.InBattle && (victory == null || victory.Shares.Count == 0))
            yield return null;
        if (victory == null)
            yield break;
        var parts = new List<string>();
        foreach (KeyValuePair<Character, int> share in victory.Shares)
            parts.Add(share.Key + " " + share.Value);
        Console.WriteLine("Encounter: the experience is shared: " + string.Join(", ", parts.ToArray()));
        while (battle.InBattle)
            yield return null;
        Console.WriteLine("Encounter: the " + encounter.name + " is " + (encounter.IsDone() ? "done" : "not done"));
    }

    // The sample's defeat screen lets the party leave the battle after a second.
    IEnumerator LeaveDefeat(DefeatScreen screen)
    {
        Console.WriteLine("Encounter: the defeat screen shows");
        yield return new WaitForSeconds(kLeaveDefeatAfter);
        screen.gameObject.SetActive(false);
        yield return battle.StartCoroutine(battle.CleanUpBattle());
        Console.WriteLine("Encounter: the party left the battle; the " + encounter.name + " is " +
                          (encounter.IsDone() ? "done" : "not done"));
    }

    BattleEvent MakeBattleEvent(Room room)
    {
        var holder = new GameObject("Battle event");
        holder.SetActive(false);
        holder.transform.SetParent(room.transform, false);
        BattleEvent battleEvent = holder.AddComponent<BattleEvent>();
        battleEvent.eventId = "3c1f7a52-9e0b-4d6a-8b2e-5f41c7d9a063";
        battleEvent.saveWhenDone = true;
        holder.SetActive(true);
        battleEvent.encounter.layout = BattleSetup.kLayoutLeft;
        Vector3[] places = {new Vector3(160f, 20f, 0f), new Vector3(280f, -70f, 0f)};
        for (int i = 0; i < places.Length; i++)
        {
            var pointObject = new GameObject("Spawn point " + (i + 1));
            pointObject.transform.SetParent(room.transform, false);
            pointObject.transform.localPosition = places[i];
            EnemySpawnPoint point = pointObject.AddComponent<EnemySpawnPoint>();
            point.prefab = ObjectPool.GetInstance().GetPrefab(kEnemyPrefab);
            point.direction = Direction.Left;
            point.spawnValue = 12;
            point.dropValueA = gem;
            point.dropValueB = i == 0 ? 99 : 0; // the first always drops the gem, the second never
            battleEvent.encounter.spawnPoints.Add(point);
        }
        room.events.Add(battleEvent);
        return battleEvent;
    }

    sp2dSprite MakeSquare(string name, Transform parent, Vector3 scale, Color colour)
    {
        return SampleSquares.Make(collection, name, parent, scale, colour);
    }

    GameObject MakeMember(string name, Color colour, int maxHP)
    {
        return SampleCharacters.MakeMember(collection, name, colour, maxHP, 40, 4f,
                                           new List<LevelData> {new LevelData {level = 1, xpStart = 0, xpEnd = 20},
                                                                new LevelData {level = 2, xpStart = 20, xpEnd = 100}});
    }

    GameObject MakeEnemyPrefab()
    {
        GameObject root =
            SampleCharacters.Make<BattleCharacter>(collection, kEnemyPrefab, new Color(0.9f, 0.2f, 0.2f, 1f), 20, 35, 3f);
        root.tag = BattleCharacter.kEnemyTag;
        root.AddComponent<DropComponent>().coinChance = 0f;
        BattleCharacter combatant = root.GetComponent<BattleCharacter>();
        combatant.tapTarget = root.transform.GetChild(0).gameObject.AddComponent<sp2dUIItem>();
        Ability bite = ScriptableObject.CreateInstance<Ability>();
        var prefab = new GameObject("Bite");
        prefab.SetActive(false);
        prefab.AddComponent<EncounterStrike>();
        bite.actionPrefab = prefab;
        bite.actionName = "Bite";
        bite.targetGroup = EnemyActionChooser.kTargetOpponent;
        combatant.abilities.Add(bite);
        ObjectPool.GetInstance().Preload(prefab, 2);
        return root;
    }

    // The fusion takes every enemy without a tap; its fighter is a large violet square.
    Ability MakeFusion(ObjectPool pool)
    {
        var prefab = new GameObject("Gem fusion");
        prefab.SetActive(false);
        prefab.AddComponent<GemFusionAction>();
        pool.Preload(prefab, 1);
        var fighter = new GameObject(GemFusionAction.kFighterPrefab);
        fighter.SetActive(false);
        // The fusion stands its fighter 200 in front of the stage; this camera is only 10 in front of it.
        MakeSquare("Fused fighter look", fighter.transform, new Vector3(10f, 10f, 1f), new Color(0.6f, 0.3f, 0.9f, 1f))
            .transform.localPosition = new Vector3(0f, 0f, 195f);
        CompAnimationController clips = fighter.AddComponent<CompAnimationController>();
        if (fightTimeline)
        {
            var holder = new GameObject(GemFusionAction.kFightClip);
            holder.SetActive(false);
            holder.transform.SetParent(fighter.transform, false);
            CharacterAnimation clip = holder.AddComponent<CharacterAnimation>();
            clip.timelineAsset = fightTimeline;
            clip.playOnStart = false;
            clip.loop = false;
            holder.SetActive(true);
            clips.AddClip(clip);
            clips.RenameClip(GemFusionAction.kFightClip, clip);
            clips.BuildClipTable();
        }
        else
            Console.WriteLine("Encounter: the scene gives no fight timeline; the fused fighter will not strike");
        pool.Preload(fighter, 1);
        Ability ability = ScriptableObject.CreateInstance<Ability>();
        ability.actionPrefab = prefab;
        ability.actionName = "Gem fusion";
        ability.targetSide = TargetSelectState.kAutomaticMode;
        ability.targetGroup = TargetSelectState.kEveryoneGroup;
        return ability;
    }

    // The battle's start banner, under both of its names: a gold bar across the upper screen, held in
    // front of the camera by the HUD's banner layer, shown while its clip plays.
    void MakeStartBanners(ObjectPool pool, Transform view)
    {
        if (!bannerTimeline)
        {
            Console.WriteLine("Encounter: the scene gives no banner timeline; the battle starts without a banner");
            return;
        }
        var hud = new GameObject("HUD");
        HudRoot root = hud.AddComponent<HudRoot>();
        root.bannerLayer = new GameObject("Banner layer").transform;
        root.bannerLayer.SetParent(view, false);
        root.bannerLayer.localPosition = new Vector3(0f, 200f, 5f);
        foreach (string bannerName in new[] { IntroState.kBannerPrefab, IntroState.kBannerPrefabEnglish })
        {
            var banner = new GameObject(bannerName);
            banner.SetActive(false);
            // The look sits on the banner itself: the clip rebuilds its object's children as its layers.
            SampleSquares.On(collection, banner, new Vector3(600f / kSpritePixels, 60f / kSpritePixels, 1f),
                             new Color(1f, 0.8f, 0.1f, 1f));
            CharacterAnimation clip = banner.AddComponent<CharacterAnimation>();
            clip.timelineAsset = bannerTimeline;
            clip.playOnStart = false;
            clip.loop = false;
            pool.Preload(banner, 1);
        }
    }

    GameObject MakeDropPrefab()
    {
        var root = new GameObject(DamageCalculator.kPickupPrefab);
        root.SetActive(false);
        sp2dSprite icon = MakeSquare("Gem icon", root.transform, new Vector3(1.5f, 1.5f, 1f), new Color(1f, 0.9f, 0.1f, 1f));
        BoxCollider2D box = icon.gameObject.AddComponent<BoxCollider2D>();
        box.size = new Vector2(kSpritePixels * 3f, kSpritePixels * 3f);
        icon.gameObject.AddComponent<sp2dUIItem>();
        BattleDrop drop = root.AddComponent<BattleDrop>();
        drop.icon = icon;
        return root;
    }

    GameObject MakeDefeatScreen()
    {
        var root = new GameObject(DefeatScreen.kPrefab);
        root.SetActive(false);
        MakeSquare("Defeat cover", root.transform, new Vector3(960f / kSpritePixels, 640f / kSpritePixels, 1f),
                   new Color(0.25f, 0.05f, 0.1f, 1f)).transform.localPosition = new Vector3(0f, 0f, -50f);
        root.AddComponent<DefeatScreen>();
        return root;
    }
}
