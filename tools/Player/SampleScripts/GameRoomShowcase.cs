// The keep's entrance: lays the level out for the exploration manager (its one room, the room's entry,
// the level's music) and gives it the party made from the content's characters (their stats and level
// tables from "Battle/Characters/"), each with a body of the game's sprites playing its idle clip. Shows
// the room's line from the current language's table (in the Arabic font when the language is Arabic)
// and says what the generated content holds: the line shown, the data tables, a timeline and a clip
// library, so a run's log tells whether the content compiled; then where the party stands.
using System;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

public class GameRoomShowcase : MonoBehaviour
{
    const float kMemberPixels = 64f;
    const int kHeroSprite = 0;
    const int kMageSprite = 5;

    public sp2dTextMesh line;
    public string lineKey = "";
    public sp2dBitmapFont arabicFont;
    public sp2dSpriteAnimationLibrary heroClips;
    public sp2dSpriteAnimationLibrary mageClips;
    public sp2dSpriteCollectionData collection;
    public Room room;
    public RoomWaypoint entry;
    public AudioClip music;
    public sp2dBaseSprite fadeOverlay;

    ExplorationManager manager;
    bool reportedParty;

    void Awake()
    {
        CameraRig rig = GetComponent<CameraRig>();
        if (rig)
            rig.fadeOverlay = fadeOverlay;
        // The level is built as a prefab is: inactive while its layout and party prefabs are set, then woken.
        var level = new GameObject("Level");
        level.SetActive(false);
        LevelLayout layout = level.AddComponent<LevelLayout>();
        layout.startRoom = room;
        layout.startEntry = entry;
        if (room)
            layout.rooms.Add(room);
        manager = level.AddComponent<ExplorationManager>();
        manager.levelMusic = music;
        AddMember("Hero", Character.Hero, kHeroSprite, heroClips);
        AddMember("Mage", Character.Sage, kMageSprite, mageClips);
        level.SetActive(true);
        foreach (GameObject prefab in manager.partyPrefabs)
            Destroy(prefab);
    }

    void Start()
    {
        if (Language.GetCurrentLanguage() == LanguageCode.AR)
            line.SetFont(arabicFont);
        line.SetText(Language.GetText(lineKey));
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
        CharacterFacing facing = root.AddComponent<CharacterFacing>();
        facing.sprite = sprite;
        BattleCharacter combatant = root.AddComponent<BattleCharacter>();
        combatant.animation = animation;
        combatant.facingSource = facing;
        combatant.displayName = Language.GetText(characterName == "Hero" ? "hero_name" : "mage_name");
        PlayerCharacter member = root.AddComponent<PlayerCharacter>();
        member.character = character;
        manager.partyPrefabs.Add(root);
    }
}
