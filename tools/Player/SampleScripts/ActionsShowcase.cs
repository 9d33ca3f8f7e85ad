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
    const int kWaitFrames = 10;
    const int kCaptureFramerate = 30; // a fixed frame time, so the touch scripts' frames meet the windows

    public TextAsset idleTimeline;  // 10 frames
    public TextAsset leapTimeline;  // 70 frames
    public TextAsset moveTimeline;  // 20 frames
    public GameObject damageNumber;

    SampleFighters pieces;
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
        pieces = new SampleFighters(controller);
        pool.Preload(pieces.MakePiece<TapStar>(LeapStrikeAction.kTapStarPrefab, new Color(1f, 0.85f, 0f, 1f), 4f), 2);
        if (damageNumber)
            pool.Preload(damageNumber, 2);
        pool.Preload(pieces.MakePiece<TargetMarker>(LeapStrikeAction.kMarkerPrefab, Color.white, 2f), 1);
        hero = pieces.MakeFighter("Hero", new Vector3(-200f, -80f, 0f), false, new Color(0.2f, 0.4f, 1f, 1f));
        enemy = pieces.MakeFighter("Enemy", new Vector3(200f, -80f, 0f), true, new Color(1f, 0.2f, 0.2f, 1f));
        hero.stats.values.attack = 12;
        enemy.stats.values.attack = 12;
        SampleFighters.AddClip(hero, "Idle", idleTimeline);
        SampleFighters.AddClip(hero, BattleAction.kBlockClip, idleTimeline);
        foreach (string move in new[] {"Strike1", "Strike2", "Strike3"})
            SampleFighters.AddClip(hero, move, moveTimeline);
        SampleFighters.AddClip(enemy, "Idle", idleTimeline);
        SampleFighters.AddClip(enemy, LeapStrikeAction.kLeapClip, leapTimeline);
        StartCoroutine(Run());
    }

    IEnumerator Run()
    {
        for (int i = 0; i < kWaitFrames; ++i)
            yield return null;
        var leap = pieces.MakeAction<LeapStrikeAction>("Leap", enemy, hero);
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

        var combo = pieces.MakeAction<ComboSweepAction>("Combo", hero, enemy);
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

}
