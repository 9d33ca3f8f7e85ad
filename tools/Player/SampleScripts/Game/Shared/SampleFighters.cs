using System;
using System.Collections;
using System.Collections.Generic;
using Battle;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

// What the battle-move samples build their scenes from: white squares tinted per piece, fighters made
// inactive while their references are set and then woken, as a prefab is, and clips from timelines.
public class SampleFighters
{
    public const int kSpritePixels = 16;
    public const float kFighterScale = 8f; // a fighter is 128 pixels square
    // The star stands on the collider's upper edge, the marker on its middle.
    static readonly Vector2 kColliderOffset = new Vector2(0f, 64f);

    readonly sp2dSpriteCollectionData collection = SampleSprites.WhiteSquares(kSpritePixels);
    readonly BattleController controller;

    public SampleFighters(BattleController controller) { this.controller = controller; }

    // An action already begun by the user on the one target.
    public T MakeAction<T>(string name, BattleCharacter user, BattleCharacter target) where T : BattleAction
    {
        T action = new GameObject(name).AddComponent<T>();
        action.Begin(user, new List<BattleCharacter> {target}, controller, null);
        return action;
    }

    // A pooled piece: inactive, with a square of its own colour as its look.
    public GameObject MakePiece<T>(string name, Color colour, float scale) where T : Component
    {
        var piece = new GameObject(name);
        piece.SetActive(false);
        sp2dSprite look = MakeLook(name, piece.transform, scale);
        look.SetColor(colour);
        piece.AddComponent<T>();
        return piece;
    }

    // The blow of an action on the hero, run on the controller: says the frame its block window opens,
    // whether the blow was blocked and what the hero took, then finishes the action. Its steps are the
    // caller's own: the caller yields what it yields, so the frames are those of the caller's routine.
    public IEnumerator Blow(string label, BattleAction action, BattleCharacter hero)
    {
        int before = hero.stats.values.currentHP;
        bool done = false;
        Coroutine move = controller.StartCoroutine(action.Perform());
        controller.StartCoroutine(WatchWindow(label, action, () => done));
        yield return move;
        done = true;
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

    public static void AddClip(BattleCharacter character, string clipName, TextAsset timeline)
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

    public sp2dSprite MakeLook(string name, Transform parent, float scale)
    {
        var look = new GameObject(name + " Sprite");
        look.transform.SetParent(parent, false);
        return LookOn(look, scale);
    }

    // The square on the object itself: a timeline animation replaces its object's children when it
    // builds its layers, so a piece that plays one carries its look on its own object.
    public sp2dSprite LookOn(GameObject look, float scale)
    {
        look.AddComponent<MeshFilter>();
        look.AddComponent("MeshRenderer");
        sp2dSprite sprite = sp2dSprite.AddComponent<sp2dSprite>(look, collection, 0);
        sprite.SetScale(new Vector3(scale, scale, 1f));
        return sprite;
    }

    public BattleCharacter MakeFighter(string name, Vector3 position, bool isEnemy, Color colour)
    {
        return MakeFighter<BattleCharacter>(name, position, isEnemy, colour);
    }

    // A fighter of a character kind.
    public T MakeFighter<T>(string name, Vector3 position, bool isEnemy, Color colour) where T : BattleCharacter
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
        box.center = kColliderOffset;
        sp2dSprite sprite = MakeLook(name, body.transform, kFighterScale);
        TintableAnimationController animation = body.AddComponent<TintableAnimationController>();
        animation.sprite = sprite;
        animation.SetTintColor(colour);
        root.AddComponent<CharacterStats>();
        CharacterFacing facing = root.AddComponent<CharacterFacing>();
        T character = root.AddComponent<T>();
        character.animation = animation;
        character.facingSource = facing;
        root.SetActive(true);
        return character;
    }
}
