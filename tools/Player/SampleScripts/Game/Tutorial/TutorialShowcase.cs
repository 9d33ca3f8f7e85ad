// The tutorial room: the first battle of the game, told in five commands. A party of four (the leader,
// the Hero, the Sage and the Warden) faces a training dummy under the tutorial battle event, whose turn
// maps the battle installs as it goes. The first command is given by touch where the lesson's pointers
// (magenta squares) point: the Hero, his Attack button, the dummy; the end-turn lesson is answered by
// touch too (a tap anywhere, then the end-turn button). The driver gives the other commands itself: the
// Warden's Swap, the leader's Heal on the Sage, then Attacks until the dummy falls. Says which map each
// entry installs, where each pointer points (in screen pixels, from the top left) and the lesson's key
// once the battle is won. Then the gem boss's victory scene plays in the same room with the party as the
// allies: a tap answers its star (the allies keep 1 HP), the Sage's menu is opened and its Awakening
// chosen by touch, and the scene ends with the absorption.
using System;
using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using World;

public class TutorialShowcase : MonoBehaviour
{
    const int kSpritePixels = SampleSquares.kPixels;
    const string kLevelKey = "tutorial-sample";
    const string kEnemyPrefab = "Training Dummy";
    const int kDummyHP = 40;
    static readonly Color kPointerColour = new Color(1f, 0.2f, 0.9f, 1f);
    static readonly Color kHighlightColour = new Color(0.2f, 0.9f, 1f, 1f);
    static readonly Color kStarColour = new Color(1f, 0.85f, 0f, 1f);

    public GameObject textSource;

    sp2dSpriteCollectionData collection;
    BattleController battle;
    ExplorationManager manager;
    TutorialBattleEvent tutorial;
    Ability attack, swap, heal, enemyStrike;
    Ability awakening;
    int reportedIndex;
    GameObject shownPointer;

    void Start()
    {
        collection = SampleStart.Begin(gameObject, 135);
        SampleStart.EnterLevel(kLevelKey);

        Camera.main.gameObject.AddComponent<sp2dUICamera>().raycastType = sp2dUIRaycastType.Physics2D;
        if (!sp2dUIManager.Instance)
            Debug.LogError("Tutorial: no touch manager");
        ObjectPool pool = gameObject.AddComponent<ObjectPool>();
        var move = new GameObject(TutorialMove.kPrefabName);
        move.SetActive(false);
        move.AddComponent<TutorialMove>();
        pool.Preload(move, 2);
        attack = MakeAbility(TutorialBattleEvent.kActionNameA, move, TargetSelectState.kEveryoneGroup);
        swap = MakeAbility(TutorialBattleEvent.kActionNameB, move, TargetSelectState.kEveryoneGroup);
        heal = MakeAbility(TutorialBattleEvent.kActionNameC, move, TargetSelectState.kEveryoneGroup);
        enemyStrike = MakeAbility("Strike", move, TargetSelectState.kEveryoneGroup);
        awakening = MakeAbility(GemAwakeningScene.kNewAbility, move, TargetSelectState.kEveryoneGroup);
        pool.Preload(MakeEnemy(), 1);
        pool.Preload(MakeGemBoss(), 1);
        pool.Preload(new SampleFighters(null).MakePiece<TapStar>(GemAwakeningScene.kTapStarPrefab, kStarColour, 3f), 1);
        pool.Preload(MakeEffect(EffectsPresenter.kEffectBPrefab, kPointerColour), 1);
        pool.Preload(MakeEffect(EffectsPresenter.kEffectAPrefab, kHighlightColour), 1);
        GameObject popup = (GameObject)Instantiate(textSource);
        popup.name = EffectsPresenter.kTextPrefab;
        pool.Preload(popup, 2);
        BattleHud hud = SkirmishHud.MakeHud(collection, textSource);
        SkirmishHud.PreloadMenu(pool, collection, textSource);

        var roomObject = new GameObject("Tutorial room");
        roomObject.transform.position = new Vector3(0f, 0f, 5f);
        MakeSquare("Floor", roomObject.transform, new Vector3(960f / kSpritePixels, 640f / kSpritePixels, 1f),
                   new Color(0.3f, 0.45f, 0.3f, 1f));
        Room room = roomObject.AddComponent<Room>();

        string[] names = {"Leader", "Hero", "Sage", "Warden"};
        Color[] colours = {new Color(0.9f, 0.9f, 0.9f, 1f), new Color(0.2f, 0.4f, 1f, 1f),
                           new Color(1f, 0.85f, 0.2f, 1f), new Color(0.6f, 0.3f, 0.1f, 1f)};
        var members = new Func<GameObject>[names.Length];
        for (int i = 0; i < names.Length; ++i)
        {
            int at = i;
            members[i] = () => MakeMember(names[at], colours[at]);
        }
        manager = SampleRooms.MakeLevel(new[] {room}, room, members);
        Character[] characters = {Character.None, Character.Hero, Character.Sage, Character.Warden};
        for (int i = 0; i < manager.party.Count; ++i)
            Arm(manager.party[i], characters[i]);

        battle = gameObject.AddComponent<BattleController>();
        battle.SetHud(hud);
        battle.partyFormation = new List<Vector3> {new Vector3(-110f, 40f, 0f), new Vector3(110f, 40f, 0f),
                                                   new Vector3(0f, 130f, 0f)};
        battle.TurnStartDelay = 0.25f;
        battle.EnemyDefeatInterval = 0.25f;
        battle.BattleStarted += () => battle.StateEntered += ReportMap;
        battle.StateEntered += OnStateEntered;
        battle.BattleEnded += result => Console.WriteLine("Tutorial: the battle ended, " + result);
        tutorial = MakeEvent(room);
        StartCoroutine(RunLesson(room));
    }

    IEnumerator RunLesson(Room room)
    {
        yield return null;
        tutorial.Init(manager, room);
        tutorial.Prepare();
        Console.WriteLine("Tutorial: the lesson starts with map 0, key " +
                          SaveUtility.GetInt(TutorialBattleEvent.kTutorialKey, 0) + ", criticals " +
                          DamageCalculator.criticalsEnabled);
        reportedIndex = 1;
        IEnumerator run = tutorial.Run();
        bool criticalsReported = false;
        while (run.MoveNext())
        {
            if (!criticalsReported && battle.InBattle)
            {
                criticalsReported = true;
                Console.WriteLine("Tutorial: criticals during the lesson " + DamageCalculator.criticalsEnabled);
            }
            yield return run.Current;
        }
        tutorial.Complete();
        Console.WriteLine("Tutorial: the key " + TutorialBattleEvent.kTutorialKey + " is written as " +
                          SaveUtility.GetInt(TutorialBattleEvent.kTutorialKey, 0) + ", the event done " +
                          tutorial.IsDone() + ", criticals " + DamageCalculator.criticalsEnabled);
        yield return StartCoroutine(Awakening());
    }

    // After the lesson, in the same room: the gem boss's victory scene with the party as its allies. A tap
    // answers the star; the Sage's menu is opened and Awakening chosen by taps where the pointer points.
    IEnumerator Awakening()
    {
        yield return new WaitForSeconds(1.0f);
        ObjectPool pool = ObjectPool.GetInstance();
        GemBC boss = pool.SpawnAs<GemBC>(GemAwakeningScene.kGemBossName, false);
        boss.name = GemAwakeningScene.kGemBossName;
        boss.transform.position = new Vector3(250f, -40f, -2f);
        boss.gameObject.SetActive(true);
        battle.StartBattle(manager.party, new BattleSetup {enemies = new List<BattleCharacter> {boss}}, manager, null,
                           false);
        var scene = gameObject.AddComponent<GemAwakeningScene>();
        Console.WriteLine("Gem awakening: the gem boss is down, allies at " + AlliesHP());
        BattleMenuTrigger.MenuOpened += member => Console.WriteLine("Gem awakening: the menu opens for " + member.name);
        BattleMenuTrigger.MenuChoiceMade += (member, action) =>
            Console.WriteLine("Gem awakening: " + member.name + " chose " + action.ActionName);
        bool ended = false;
        int bossHP = 0; // read as the absorbed boss leaves the stage, before the pool resets it
        boss.Removed += removed => bossHP = removed.stats.values.currentHP;
        battle.StartCoroutine(Then(scene.Play(battle), () => ended = true));
        while (!scene.starTapped)
            yield return null;
        Console.WriteLine("Gem awakening: the star is tapped, allies at " + AlliesHP());
        Vector3 sage = battle.FindPartyMember(Character.Sage).transform.position;
        Console.WriteLine("Gem awakening: the Sage stands at pixel " + Mathf.RoundToInt(sage.x + 480f) + ", " +
                          Mathf.RoundToInt(320f - sage.y));
        while (!ended)
            yield return null;
        Console.WriteLine("Gem awakening: the scene ends, allies at " + AlliesHP() + ", the gem boss at " + bossHP +
                          " HP after the Awakening, " + (boss.gameObject.activeSelf ? "still shown" : "gone"));
    }

    static IEnumerator Then(IEnumerator routine, Action finished)
    {
        while (routine.MoveNext())
            yield return routine.Current;
        finished();
    }

    string AlliesHP()
    {
        var hp = new List<string>();
        for (int i = 1; i < battle.PartyCombatants.Count; ++i)
            hp.Add(battle.PartyCombatants[i].stats.values.currentHP.ToString());
        return string.Join(", ", hp.ToArray());
    }

    void ReportMap(BattleState state)
    {
        if (tutorial.tableIndex == reportedIndex)
            return;
        reportedIndex = tutorial.tableIndex;
        IBattleState command = battle.GetActivePhase(BattleState.PlayerCommand);
        Console.WriteLine("Tutorial: entering " + state + " installs map " + (reportedIndex - 1) + ", command " +
                          command.GetType().Name);
    }

    void OnStateEntered(BattleState state)
    {
        if (state == BattleState.PlayerCommand)
            StartCoroutine(Command(battle.GetActivePhase(BattleState.PlayerCommand)));
        if (state == BattleState.TargetSelect)
            StartCoroutine(Target(battle.GetActivePhase(BattleState.TargetSelect)));
    }

    // The commands that are not given by touch, a few frames after the phase's own routine.
    IEnumerator Command(IBattleState phase)
    {
        for (int i = 0; i < 20; ++i)
            yield return null;
        // The scene command puts the default phase back while it stays the running one.
        if (battle.CurrentState != BattleState.PlayerCommand)
            yield break;
        var commands = (PlayerCommandState)phase;
        Console.WriteLine("Tutorial: command " + phase.GetType().Name);
        if (phase is GuidedActionState || phase is EndTurnLessonState)
            yield break; // by touch
        if (phase is SceneGuidedSubstituteState)
            Choose(commands, Character.Warden, swap);
        else if (phase is SceneGuidedActionState)
            Choose(commands, Character.None, heal);
        else
            foreach (PlayerCharacter member in battle.Party)
                if (member.GetCharacter() != Character.None && commands.CanAct(member) && !member.acted)
                {
                    Choose(commands, member.GetCharacter(), attack);
                    break;
                }
    }

    void Choose(PlayerCommandState commands, Character who, Ability action)
    {
        PlayerCharacter member = battle.FindPartyMember(who);
        Console.WriteLine("Tutorial: " + member.name + " chooses " + action.ActionName);
        member.GetComponent<BattleMenuTrigger>().OpenMenu();
        commands.OnMenuChoiceMade(member, action);
    }

    IEnumerator Target(IBattleState phase)
    {
        for (int i = 0; i < 20; ++i)
            yield return null;
        if (battle.CurrentState != BattleState.TargetSelect || phase is HintedTargetState)
            yield break; // by touch
        var targets = (TargetSelectState)phase;
        BattleCharacter aimed = phase is GuidedTargetState ? battle.FindPartyMember(Character.Sage).GetCombatant()
                                                          : battle.Enemies.Count > 0 ? battle.Enemies[0] : null;
        if (!aimed)
            yield break;
        Console.WriteLine("Tutorial: aimed at " + aimed.name);
        targets.OnTargetTapped(aimed.GetComponentInChildren<sp2dUIItem>());
    }

    // Where each pointer or highlight points, as it appears.
    void Update()
    {
        EffectsPresenter presenter = EffectsPresenter.Instance;
        OverlayEffect pointer = presenter ? presenter.GetEffectB() : null;
        GameObject now = pointer ? pointer.gameObject : null;
        if (now == shownPointer)
            return;
        shownPointer = now;
        if (!now)
            return;
        Vector3 p = now.transform.position;
        Console.WriteLine("Tutorial: the pointer points at pixel " + Mathf.RoundToInt(p.x + 480f) + ", " +
                          Mathf.RoundToInt(320f - p.y));
    }

    TutorialBattleEvent MakeEvent(Room room)
    {
        var holder = new GameObject("Tutorial battle event");
        holder.SetActive(false);
        holder.transform.SetParent(room.transform, false);
        TutorialBattleEvent made = holder.AddComponent<TutorialBattleEvent>();
        made.eventId = "4c9e1a27-8b3d-4f65-a0d2-7e5f9b1c3a48";
        var spawnObject = new GameObject("Dummy spawn");
        spawnObject.transform.SetParent(room.transform, false);
        spawnObject.transform.localPosition = new Vector3(250f, -40f, -2f);
        EnemySpawnPoint spawn = spawnObject.AddComponent<EnemySpawnPoint>();
        spawn.prefab = ObjectPool.GetInstance().GetPrefab(kEnemyPrefab);
        made.encounter.spawnPoints.Add(spawn);
        made.actionA = attack;
        made.actionB = swap;
        made.enemyMove = enemyStrike;
        holder.SetActive(true);
        made.BuildTables(); // the phases take the actions given above
        return made;
    }

    static Ability MakeAbility(string actionName, GameObject prefab, int targetGroup)
    {
        Ability ability = ScriptableObject.CreateInstance<Ability>();
        ability.actionPrefab = prefab;
        ability.actionName = ability.title = ability.iconName = actionName;
        ability.targetGroup = targetGroup;
        return ability;
    }

    // Abilities, the command menu's trigger and the body's touch item, before the trigger listens.
    void Arm(PlayerCharacter member, Character character)
    {
        member.character = character;
        member.menuOffset = new Vector2(0f, 110f);
        BattleCharacter combatant = member.GetCombatant();
        if (character == Character.Hero)
            combatant.abilities.Add(attack);
        if (character == Character.Sage)
        {
            combatant.abilities.Add(attack);
            combatant.abilities.Add(awakening);
        }
        if (character == Character.Warden)
        {
            combatant.abilities.Add(swap);
            combatant.abilities.Add(attack);
        }
        if (character == Character.None)
            combatant.abilities.Add(heal);
        Collider2D[] bodies = combatant.GetComponentsInChildren<Collider2D>(true); // the copy is still inactive
        member.touchItem = bodies.Length > 0 ? bodies[0].gameObject.AddComponent<sp2dUIItem>() : null;
        combatant.gameObject.AddComponent<BattleMenuTrigger>();
    }

    sp2dSprite MakeSquare(string name, Transform parent, Vector3 scale, Color colour)
    {
        return SampleSquares.Make(collection, name, parent, scale, colour);
    }

    GameObject MakeEffect(string name, Color colour)
    {
        var root = new GameObject(name);
        root.SetActive(false);
        root.AddComponent<OverlayEffect>();
        MakeSquare(name + " Look", root.transform, new Vector3(1.5f, 1.5f, 1f), colour);
        return root;
    }

    // Tinted in its own colour: the controller pushes its tint into the sprite whenever a clip plays.
    GameObject MakeCharacter<T>(string name, Color colour, int maxHP, float size) where T : BattleCharacter
    {
        return Tinted<T>(SampleCharacters.Make<T>(collection, name, colour, maxHP, 10, size), colour);
    }

    GameObject MakeMember(string name, Color colour)
    {
        var levels = new List<LevelData> {new LevelData {level = 1, xpStart = 0, xpEnd = 1000}};
        GameObject root = SampleCharacters.MakeMember(collection, name, colour, 60, 10, 3f, levels);
        return Tinted<BattleCharacter>(root, colour);
    }

    static GameObject Tinted<T>(GameObject root, Color colour) where T : BattleCharacter
    {
        root.GetComponent<T>().animation.tint = colour;
        return root;
    }

    GameObject MakeGemBoss()
    {
        GameObject root = MakeCharacter<GemBC>(GemAwakeningScene.kGemBossName, new Color(0.6f, 0.2f, 0.8f, 1f), 100, 5f);
        root.tag = BattleCharacter.kEnemyTag;
        return root;
    }

    GameObject MakeEnemy()
    {
        GameObject root = MakeCharacter<BattleCharacter>(kEnemyPrefab, new Color(1f, 0.2f, 0.2f, 1f), kDummyHP, 5f);
        root.tag = BattleCharacter.kEnemyTag;
        root.GetComponent<BattleCharacter>().abilities.Add(enemyStrike);
        root.transform.GetChild(0).gameObject.AddComponent<sp2dUIItem>();
        return root;
    }
}
