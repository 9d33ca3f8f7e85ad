// The boss scene's staged boss room (the tutorial room is another object of the scene): a grey gate room
// and a violet boss room whose staged boss event raises the colour boss when the party arrives. The
// cinema bars slide in while the boss's event opens and out when the battle starts. A tap on the upper
// screen in the party's turn makes the hero strike the boss for a third of its health; the boss holds at
// each stage's threshold, and the stage's scene asks a question: a tap on the left (green) answer is the
// expected one, on the right (red) answer it is not, and the turn is lost until the scene comes again at
// the next turn switch. The last stage's scenes win the battle, and the boss is absorbed into the sign
// above the hero. Says what happened, one line each.
using System;
using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using World;

public class BossShowcase : MonoBehaviour
{
    const int kSpritePixels = SampleSquares.kPixels;
    const string kLevelKey = "boss-sample";
    const int kBossHP = 900;
    const int kStrike = 300;

    sp2dSpriteCollectionData collection;
    BattleController battle;
    ExplorationManager manager;
    StagedBossEvent staged;
    CinemaBars bars;
    bool turnOpen;
    bool answersReported;

    void Start()
    {
        collection = SampleStart.Begin(gameObject, 143);
        SampleStart.EnterLevel(kLevelKey);

        Camera view = Camera.main;
        GameCamera fit = view.gameObject.AddComponent<GameCamera>();
        fit.settings.pixelsPerMeter = 1f;
        view.gameObject.AddComponent<sp2dUICamera>().raycastType = sp2dUIRaycastType.Physics3D;
        ObjectPool pool = gameObject.AddComponent<ObjectPool>();
        pool.Preload(MakeBoss(), 1);
        pool.Preload(MakeConversationPlayer(), 1);
        pool.Preload(MakeSign(), 1);
        bars = MakeBars(view.transform);
        // The HUD root holds the conversation player in front of the camera, wherever the camera goes.
        var hud = new GameObject("HUD");
        hud.AddComponent<HudRoot>();
        hud.transform.SetParent(view.transform, false);
        hud.transform.localPosition = new Vector3(0f, 0f, 110f);

        Room gate = SampleRooms.Make(collection, "Gate room", 0, new Color(0.35f, 0.35f, 0.38f, 1f));
        Room arena = SampleRooms.Make(collection, "Boss room", 1, new Color(0.45f, 0.3f, 0.6f, 1f));
        SampleRooms.JoinArena(gate, arena);

        SampleRooms.MakeStage(arena);

        GameObject rigObject = view.gameObject;
        rigObject.AddComponent<CameraShaker>();
        rigObject.AddComponent<CameraRig>();
        CameraPan pan = rigObject.AddComponent<CameraPan>();
        pan.RoomExit += (room, travel, exit, entry) => OnArrival(room);

        manager = SampleRooms.MakeLevel(new[] {gate, arena}, gate,
                                        () => MakeMember("Hero", new Color(0.2f, 0.4f, 1f, 1f), 60),
                                        () => MakeMember("Sage", new Color(1f, 0.85f, 0.2f, 1f), 60));
        manager.party[0].character = Character.Hero;
        manager.party[1].character = Character.Sage;
        SampleRooms.SortParty(manager);
        staged = MakeStagedEvent(arena);

        battle = gameObject.AddComponent<BattleController>();
        battle.TurnStartDelay = 0.25f;
        battle.EnemyDefeatInterval = 0.25f;
        battle.PartyTurnStarted += () => turnOpen = true;
        battle.StateEntered += OnStateEntered;
        battle.BattleEnded += result => Console.WriteLine("Boss: the battle ended, " + result);
        Console.WriteLine("Boss: entered the " + gate.name);
    }

    void OnArrival(Room room)
    {
        Console.WriteLine("Boss: entered the " + room.name);
        if (room != staged.room)
            return;
        bars.Show();
        Console.WriteLine("Boss: the cinema bars slide in, stage thresholds " +
                          string.Join(", ", staged.thresholds.ConvertAll(t => t.ToString()).ToArray()));
        StartCoroutine(WatchBoss());
    }

    // A frame later: the room has prepared its event by then.
    IEnumerator WatchBoss()
    {
        yield return null;
        BattleCharacter boss = staged.boss;
        if (!boss)
        {
            Console.WriteLine("Boss: the event spawned no boss");
            yield break;
        }
        boss.DamageTaken += (amount, critical) => Console.WriteLine(
            "Boss: the boss holds at " + boss.stats.values.currentHP + " HP" + (boss.combatFlags.invulnerable ? ", invulnerable" : ""));
    }

    void OnStateEntered(BattleState state)
    {
        if (state == BattleState.Intro && bars.IsShown())
        {
            bars.Hide();
            Console.WriteLine("Boss: the battle starts at stage " + staged.stage + ", the cinema bars slide out");
        }
        if (state == BattleState.TurnSwitch && battle.GetActivePhase(BattleState.TurnSwitch) is BossTurnSwitchState &&
            !(battle.GetDefaultPhase(BattleState.TurnSwitch) is BossTurnSwitchState))
            Console.WriteLine("Boss: turn switch with the stage's scenes armed");
        if (state == BattleState.Victory)
            Console.WriteLine("Boss: victory, stage cleared " + staged.IsStageCleared());
    }

    void Update()
    {
        ConversationPlayer running = ConversationPlayer.GetRunning();
        if (running && running.answers.Count > 0 && !answersReported)
        {
            answersReported = true;
            Console.WriteLine("Boss: stage " + staged.stage + " scene asks");
        }
        if (!running)
            answersReported = false;
        for (int i = 0; i < Input.touchCount; i++)
        {
            Touch touch = Input.GetTouch(i);
            if (touch.phase == TouchPhase.Began && touch.position.y >= Screen.height * 0.7f && turnOpen)
                Strike();
        }
    }

    // The hero's blow: a third of the boss's health, nothing while it is invulnerable; then the turn ends.
    void Strike()
    {
        var commands = battle.GetActivePhase(BattleState.PlayerCommand) as PlayerCommandState;
        BattleCharacter boss = staged.boss;
        if (commands == null || battle.CurrentState != BattleState.PlayerCommand || !boss)
            return;
        turnOpen = false;
        int amount = boss.combatFlags.invulnerable ? 0 : kStrike;
        Console.WriteLine("Boss: the hero strikes for " + amount);
        boss.TakeDamage(new DamageResult(amount, false), false);
        commands.EndTurn();
    }

    StagedBossEvent MakeStagedEvent(Room room)
    {
        var holder = new GameObject("Staged boss event");
        holder.SetActive(false);
        holder.transform.SetParent(room.transform, false);
        StagedBossEvent boss = holder.AddComponent<StagedBossEvent>();
        boss.eventId = "7d2b9c41-5a3e-4f08-9c61-2e8a4b7f1d35";
        var spawnObject = new GameObject("Boss spawn");
        spawnObject.transform.SetParent(room.transform, false);
        spawnObject.transform.localPosition = new Vector3(200f, 0f, -2f); // in front of the floor
        boss.bossSpawn = spawnObject.AddComponent<CharacterSpawnPoint>();
        boss.bossSpawn.prefab = ObjectPool.GetInstance().GetPrefab(BossStage.kBossName);
        boss.bossSpawn.direction = Direction.Left;
        boss.stageFractions = new List<float> {0.75f, 0.5f, 0.25f};
        string[] keys = {StagedBossEvent.kChoiceA, StagedBossEvent.kChoiceB, StagedBossEvent.kChoiceB,
                         StagedBossEvent.kChoiceC, StagedBossEvent.kChoiceD};
        foreach (string key in keys)
            boss.stageScenes.Add(Question(key));
        for (int i = 0; i < StagedBossEvent.kStageCount; i++)
            boss.stageFinalScenes.Add(null);
        boss.encounter.layout = BattleSetup.kLayoutLeft;
        var condition = new GameObject("Stage condition");
        condition.SetActive(false);
        condition.AddComponent<ProgressFlagCondition>();
        boss.encounter.victoryConditionPrefab = condition;
        boss.encounter.victoryScene = holder.AddComponent<AbsorbScene>();
        holder.SetActive(true);
        room.events.Add(boss);
        return boss;
    }

    // A scene of one question: the left answer is the expected key, the right one is not.
    static Conversation Question(string key)
    {
        var scene = new Conversation();
        var choice = new ConversationLine {id = "ask-" + key, kind = ConversationLine.kChoice};
        choice.answers.Add(new ConversationAnswer {text = "Yes", id = key});
        choice.answers.Add(new ConversationAnswer {text = "No", id = key + "-not"});
        scene.lines.Add(choice);
        return scene;
    }

    sp2dSprite MakeSquare(string name, Transform parent, Vector3 scale, Color colour)
    {
        return SampleSquares.Make(collection, name, parent, scale, colour);
    }

    // Two black bars over the top and bottom 80 pixels, held in front of the camera.
    CinemaBars MakeBars(Transform view)
    {
        var layers = new GameObject("Screen layers");
        ScreenLayers screen = layers.AddComponent<ScreenLayers>();
        var holder = new GameObject("Cinema bars");
        holder.transform.SetParent(view, false);
        holder.transform.localPosition = new Vector3(0f, 0f, 5f);
        CinemaBars made = holder.AddComponent<CinemaBars>();
        made.duration = 0.5f;
        made.travel = 80f;
        Vector3 size = new Vector3(960f / kSpritePixels, 80f / kSpritePixels, 1f);
        made.top = MakeSquare("Top bar", holder.transform, size, Color.black).transform;
        made.top.localPosition = new Vector3(0f, 280f, 0f);
        made.bottom = MakeSquare("Bottom bar", holder.transform, size, Color.black).transform;
        made.bottom.localPosition = new Vector3(0f, -280f, 0f);
        made.top.gameObject.SetActive(false);
        made.bottom.gameObject.SetActive(false);
        screen.cinemaBars = made;
        return made;
    }

    GameObject MakeMember(string name, Color colour, int maxHP)
    {
        return SampleCharacters.MakeMember(collection, name, colour, maxHP, 10, 4f,
                                           new List<LevelData> {new LevelData {level = 1, xpStart = 0, xpEnd = 1000}});
    }

    // The colour boss: a large square, with no moves of its own.
    GameObject MakeBoss()
    {
        GameObject root = SampleCharacters.Make<ChromaBC>(collection, BossStage.kBossName,
                                                          new Color(0.95f, 0.5f, 0.1f, 1f), kBossHP, 10, 7f);
        root.tag = BattleCharacter.kEnemyTag;
        var absorber = new GameObject("Boss absorb effect");
        absorber.SetActive(false);
        absorber.AddComponent<ParticleAbsorber>();
        ObjectPool.GetInstance().Preload(absorber, 1);
        root.GetComponent<ChromaBC>().effectPrefabs.absorbEffect = absorber;
        return root;
    }

    GameObject MakeSign()
    {
        var root = new GameObject(AbsorbScene.kSignPrefab);
        root.SetActive(false);
        SampleSquares.On(collection, root, new Vector3(2f, 2f, 1f), Color.white);
        return root;
    }

    // The conversation player with square answers: green (the expected key) on the left, red on the right.
    GameObject MakeConversationPlayer()
    {
        GameObject prefabs = new GameObject("Conversation prefabs");
        prefabs.SetActive(false);
        GameObject balloonObject = new GameObject("Balloon");
        balloonObject.transform.SetParent(prefabs.transform, false);
        SpeechBalloon balloon = balloonObject.AddComponent<SpeechBalloon>();
        balloon.tail = new GameObject("Tail").transform;
        balloon.tail.SetParent(balloonObject.transform, false);
        GameObject answerObject = new GameObject("Answer");
        answerObject.transform.SetParent(prefabs.transform, false);
        ChoiceLabel answer = answerObject.AddComponent<ChoiceLabel>();
        MakeSquare("Backing", answerObject.transform, new Vector3(70f / kSpritePixels, 26f / kSpritePixels, 1f), Color.white);
        answer.item = answerObject.AddComponent<sp2dUIItem>();
        answerObject.AddComponent<BoxCollider>().size = new Vector3(70, 26, 1);
        answerObject.AddComponent<BossAnswerTint>();

        GameObject root = new GameObject(ConversationPlayer.kPrefabName);
        root.SetActive(false);
        ConversationPlayer player = root.AddComponent<ConversationPlayer>();
        player.container = root.transform;
        player.balloonPrefab = balloon;
        player.answerPrefab = answer;
        return root;
    }
}
