// The actions scene: a blue hero and a red enemy drawn as plain sprites, a battle controller and a pool
// with a yellow tap star and a white target marker. After a moment the enemy leaps at the hero, with the
// block window on its landing; then the hero plays a combo on the enemy whose attack windows continue it.
// Says whether the landing was blocked, the damage, and each move of the combo. The clips are empty
// timelines of the scene that only count frames.
using System;
using System.Collections;
using System.Collections.Generic;
using Battle;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

public class ActionsShowcase : MonoBehaviour
{
    const int kSeed = 11;
    const int kSpritePixels = 16;
    const float kFighterScale = 8f; // a fighter is 128 pixels square
    const int kWaitFrames = 10;
    const int kCaptureFramerate = 30; // a fixed frame time, so the touch scripts' frames meet the windows
    static readonly Vector2 kColliderOffset = new Vector2(0f, 64f);

    public TextAsset idleTimeline;  // 10 frames
    public TextAsset leapTimeline;  // 70 frames
    public TextAsset moveTimeline;  // 20 frames
    public GameObject damageNumber;

    sp2dSpriteCollectionData collection;
    BattleController controller;
    BattleCharacter hero, enemy;

    void Start()
    {
        NorvoEngine.Random.seed = kSeed;
        Time.captureFramerate = kCaptureFramerate;
        if (!idleTimeline || !leapTimeline || !moveTimeline)
        {
            Console.WriteLine("Actions: the scene gives no timelines for the clips");
            return;
        }
        controller = gameObject.AddComponent<BattleController>();
        ObjectPool pool = gameObject.AddComponent<ObjectPool>();
        collection = SampleSprites.WhiteSquares(kSpritePixels);
        pool.Preload(MakePiece<TapStar>(LeapStrikeAction.kTapStarPrefab, new Color(1f, 0.85f, 0f, 1f), 4f), 2);
        if (damageNumber)
            pool.Preload(damageNumber, 2);
        pool.Preload(MakePiece<TargetMarker>(LeapStrikeAction.kMarkerPrefab, Color.white, 2f), 1);
        hero = MakeFighter("Hero", new Vector3(-200f, -80f, 0f), false, new Color(0.2f, 0.4f, 1f, 1f));
        enemy = MakeFighter("Enemy", new Vector3(200f, -80f, 0f), true, new Color(1f, 0.2f, 0.2f, 1f));
        hero.stats.values.attack = 12;
        enemy.stats.values.attack = 12;
        AddClip(hero, "Idle", idleTimeline);
        AddClip(hero, BattleAction.kBlockClip, idleTimeline);
        foreach (string move in new[] {"Strike1", "Strike2", "Strike3"})
            AddClip(hero, move, moveTimeline);
        AddClip(enemy, "Idle", idleTimeline);
        AddClip(enemy, LeapStrikeAction.kLeapClip, leapTimeline);
        StartCoroutine(Run());
    }

    IEnumerator Run()
    {
        for (int i = 0; i < kWaitFrames; ++i)
            yield return null;
        var leap = MakeAction<LeapStrikeAction>("Leap", enemy, hero);
        // The timings its touch scripts were written for: a leap from frame 24 for 8 frames, back from 41.
        leap.attackSoundFrame = 12;
        leap.leapFrame = 24;
        leap.leapFrames = 8;
        leap.leapEase = 7;
        leap.returnFrame = 41;
        leap.returnFrames = 26;
        leap.returnEase = 3;
        leap.landingOffset = new Vector3(0f, -10f, 0f);
        int heroBefore = hero.stats.values.currentHP;
        yield return controller.StartCoroutine(leap.Perform());
        Console.WriteLine("Leap: " + (leap.WasHitBlocked() ? "blocked" : "not blocked") + ", the hero took " +
                          (heroBefore - hero.stats.values.currentHP));
        leap.Finish();

        var combo = MakeAction<ComboSweepAction>("Combo", hero, enemy);
        combo.firstMove = Move("Strike1");
        combo.middleMoves = new List<ComboMove> {Move("Strike2")};
        combo.finalMove = Move("Strike3");
        combo.maxMoves = 3;
        int moves = 0;
        hero.animation.ClipStarted += started => {
            string clip = started.CurrentClip != null ? started.CurrentClip.name : "";
            if (clip.StartsWith("Strike"))
                Console.WriteLine("Combo: move " + ++moves + " " + clip);
        };
        int enemyBefore = enemy.stats.values.currentHP;
        yield return controller.StartCoroutine(combo.Perform());
        Console.WriteLine("Combo: the enemy took " + (enemyBefore - enemy.stats.values.currentHP) + " in " + moves +
                          " moves");
        combo.Finish();
    }

    static ComboMove Move(string clip) { return new ComboMove {clip = clip, hitFrame = 10, windowLength = 0.35f}; }

    T MakeAction<T>(string name, BattleCharacter user, BattleCharacter target) where T : BattleAction
    {
        T action = new GameObject(name).AddComponent<T>();
        action.Begin(user, new List<BattleCharacter> {target}, controller, null);
        return action;
    }

    // A pooled piece: inactive, with a square of its own colour as its look.
    GameObject MakePiece<T>(string name, Color colour, float scale) where T : Component
    {
        var piece = new GameObject(name);
        piece.SetActive(false);
        sp2dSprite look = MakeLook(name, piece.transform, scale);
        look.SetColor(colour);
        piece.AddComponent<T>();
        return piece;
    }

    static void AddClip(BattleCharacter character, string clipName, TextAsset timeline)
    {
        var holder = new GameObject(clipName);
        holder.SetActive(false);
        holder.transform.SetParent(character.animation.transform, false);
        CharacterAnimation clip = holder.AddComponent<CharacterAnimation>();
        clip.timelineAsset = timeline;
        clip.playOnStart = false;
        clip.loop = false;
        holder.SetActive(true);
        character.animation.AddClip(clip);
        character.animation.RenameClip(clipName, clip);
        character.animation.BuildClipTable();
    }

    sp2dSprite MakeLook(string name, Transform parent, float scale)
    {
        var look = new GameObject(name + " Sprite");
        look.transform.SetParent(parent, false);
        look.AddComponent<MeshFilter>();
        look.AddComponent("MeshRenderer");
        sp2dSprite sprite = sp2dSprite.AddComponent<sp2dSprite>(look, collection, 0);
        sprite.SetScale(new Vector3(scale, scale, 1f));
        return sprite;
    }

    // Built as a prefab is: inactive while its references are set, then woken.
    BattleCharacter MakeFighter(string name, Vector3 position, bool isEnemy, Color colour)
    {
        var root = new GameObject(name);
        root.SetActive(false);
        if (isEnemy)
            root.tag = BattleCharacter.kEnemyTag;
        root.transform.position = position;
        var body = new GameObject(name + " Body");
        body.transform.SetParent(root.transform, false);
        BoxCollider2D box = body.AddComponent<BoxCollider2D>();
        box.size = new Vector2(kSpritePixels * kFighterScale, kSpritePixels * kFighterScale);
        box.center = kColliderOffset; // the star stands on the upper edge, the marker on the middle
        sp2dSprite sprite = MakeLook(name, body.transform, kFighterScale);
        TintableAnimationController animation = body.AddComponent<TintableAnimationController>();
        animation.sprite = sprite;
        animation.SetTintColor(colour);
        root.AddComponent<CharacterStats>();
        CharacterFacing facing = root.AddComponent<CharacterFacing>();
        BattleCharacter character = root.AddComponent<BattleCharacter>();
        character.animation = animation;
        character.facingSource = facing;
        root.SetActive(true);
        return character;
    }
}
