// The strikes scene: a red enemy strikes a blue hero twice, first running up and striking at a frame of
// its attack clip, then lunging at it; each blow behind a block window with the yellow star on the hero.
// Says when each window opens (for the touch scripts), whether each blow was blocked and the damage. The
// clips are empty timelines of the scene that only count frames.
using System;
using System.Collections;
using System.Collections.Generic;
using Battle;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

public class StrikesShowcase : MonoBehaviour
{
    const int kSeed = 12;
    const int kSpritePixels = 16;
    const float kFighterScale = 8f; // a fighter is 128 pixels square
    const int kWaitFrames = 10;
    const int kCaptureFramerate = 30; // a fixed frame time, so the touch scripts' frames meet the windows
    const int kHitFrame = 20;
    static readonly Vector2 kColliderOffset = new Vector2(0f, 64f);

    public TextAsset idleTimeline;   // 10 frames
    public TextAsset attackTimeline; // 70 frames
    public GameObject damageNumber;

    sp2dSpriteCollectionData collection;
    BattleController controller;
    BattleCharacter hero, enemy;

    void Start()
    {
        NorvoEngine.Random.seed = kSeed;
        Time.captureFramerate = kCaptureFramerate;
        if (!idleTimeline || !attackTimeline)
        {
            Console.WriteLine("Strikes: the scene gives no timelines for the clips");
            return;
        }
        controller = gameObject.AddComponent<BattleController>();
        ObjectPool pool = gameObject.AddComponent<ObjectPool>();
        collection = SampleSprites.WhiteSquares(kSpritePixels);
        pool.Preload(MakePiece<TapStar>(BattleAction.kTapStarPrefab, new Color(1f, 0.85f, 0f, 1f), 4f), 2);
        if (damageNumber)
            pool.Preload(damageNumber, 2);
        pool.Preload(MakePiece<TargetMarker>(BattleAction.kMarkerPrefab, Color.white, 2f), 1);
        hero = MakeFighter("Hero", new Vector3(-200f, -80f, 0f), false, new Color(0.2f, 0.4f, 1f, 1f));
        enemy = MakeFighter("Enemy", new Vector3(200f, -80f, 0f), true, new Color(1f, 0.2f, 0.2f, 1f));
        hero.stats.values.attack = 12;
        enemy.stats.values.attack = 12;
        AddClip(hero, "Idle", idleTimeline);
        AddClip(hero, BattleAction.kBlockClip, idleTimeline);
        AddClip(enemy, "Idle", idleTimeline);
        AddClip(enemy, StrikeAction.kAttackClip, attackTimeline);
        StartCoroutine(Run());
    }

    IEnumerator Run()
    {
        for (int i = 0; i < kWaitFrames; ++i)
            yield return null;
        var strike = MakeAction<StrikeAction>("Strike", enemy, hero);
        strike.hitFrame = kHitFrame;
        yield return StartCoroutine(Report("Strike", strike));
        var lunge = MakeAction<LungeStrikeAction>("Lunge", enemy, hero);
        yield return StartCoroutine(Report("Lunge", lunge));
    }

    IEnumerator Report(string label, BattleAction action)
    {
        int before = hero.stats.values.currentHP;
        bool reported = false;
        Coroutine move = controller.StartCoroutine(action.Perform());
        controller.StartCoroutine(WatchWindow(label, action, () => reported));
        yield return move;
        reported = true;
        Console.WriteLine(label + ": " + (action.WasHitBlocked() ? "blocked" : "not blocked") + ", the hero took " +
                          (before - hero.stats.values.currentHP));
        action.Finish();
    }

    static IEnumerator WatchWindow(string label, BattleAction action, Func<bool> done)
    {
        while (!done() && !action.IsWindowOpen())
            yield return null;
        if (!done())
            Console.WriteLine(label + ": window open at frame " + Time.frameCount);
    }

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
