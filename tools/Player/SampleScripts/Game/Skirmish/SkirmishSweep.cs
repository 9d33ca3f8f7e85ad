// A party combo on the skirmish's middle band, once the leap there is done: a purple fighter at the right
// plays its moves on an orange enemy beside it, and a tap in the attack window each move's hit opens (the
// yellow star on the enemy) goes on to the next move: the first, then the middle one, then the final one
// while the taps keep landing. Says each move as it starts, the frame each window opens and, at the end,
// what the enemy took in how many moves. Runs at the fixed 30 frames a second the combo set, so the touch
// script's taps meet the windows; the random stream is seeded at the start so the damage is the same on
// every run.
using System;
using System.Collections;
using System.Collections.Generic;
using Battle;
using NorvoEngine;
using World;

public class SkirmishSweep : MonoBehaviour
{
    const int kStartFrame = 470;
    const int kSeed = 11;
    const int kEnemyHP = 1000;
    const int kHitFrame = 10;
    const float kWindowSeconds = 0.35f;
    static readonly string[] kMoveClips = {"Strike1", "Strike2", "Strike3"};

    public TextAsset idleTimeline; // 10 frames at 30 a second
    public TextAsset moveTimeline; // 20 frames at 30 a second

    IEnumerator Start()
    {
        while (Time.frameCount < kStartFrame || !BattleController.Instance || !ObjectPool.GetInstance())
            yield return null;
        if (!idleTimeline || !moveTimeline)
        {
            Console.WriteLine("Skirmish sweep: the scene gives no timelines for the clips");
            yield break;
        }
        BattleController controller = BattleController.Instance;
        var pieces = new SampleFighters(controller);
        ObjectPool pool = ObjectPool.GetInstance();
        if (!pool.HasPrefab(BattleAction.kTapStarPrefab))
            pool.Preload(pieces.MakePiece<TapStar>(BattleAction.kTapStarPrefab, new Color(1f, 0.85f, 0f, 1f), 3f), 1);
        BattleCharacter fighter = pieces.MakeFighter("Sweep Fighter", new Vector3(100f, 60f, 0f), false,
                                                     new Color(0.6f, 0.3f, 0.9f, 1f));
        BattleCharacter enemy = pieces.MakeFighter("Sweep Enemy", new Vector3(400f, 60f, 0f), true,
                                                   new Color(1f, 0.5f, 0.1f, 1f));
        fighter.transform.localScale = enemy.transform.localScale = new Vector3(0.5f, 0.5f, 1f);
        fighter.stats.values.attack = 12;
        enemy.stats.values.maxHP = enemy.stats.values.currentHP = kEnemyHP;
        SampleFighters.AddClip(fighter, "Idle", idleTimeline);
        foreach (string clip in kMoveClips)
            SampleFighters.AddClip(fighter, clip, moveTimeline);
        SampleFighters.AddClip(enemy, "Idle", idleTimeline);

        var combo = pieces.MakeAction<ComboSweepAction>("Skirmish Sweep", fighter, enemy);
        combo.firstMove = Move(kMoveClips[0]);
        combo.middleMoves = new List<ComboMove> {Move(kMoveClips[1])};
        combo.finalMove = Move(kMoveClips[2]);
        combo.maxMoves = 3;
        int moves = 0;
        fighter.animation.ClipStarted += started => {
            string clip = started.CurrentClip != null ? started.CurrentClip.name : "";
            if (Array.IndexOf(kMoveClips, clip) >= 0)
                Console.WriteLine("Skirmish sweep: move " + ++moves + " " + clip);
        };
        NorvoEngine.Random.seed = kSeed;
        bool ended = false;
        controller.StartCoroutine(Run(combo.Perform(), () => ended = true));
        bool wasOpen = false;
        int windows = 0;
        while (!ended)
        {
            if (combo.IsWindowOpen() && !wasOpen)
                Console.WriteLine("Skirmish sweep: window " + ++windows + " opens at frame " + Time.frameCount);
            wasOpen = combo.IsWindowOpen();
            yield return null;
        }
        Console.WriteLine("Skirmish sweep: the enemy took " + (kEnemyHP - enemy.stats.values.currentHP) + " in " +
                          moves + " moves");
        combo.Finish();
    }

    static IEnumerator Run(IEnumerator sequence, Action ended)
    {
        yield return BattleController.Instance.StartCoroutine(sequence);
        ended();
    }

    static ComboMove Move(string clip)
    {
        return new ComboMove {clip = clip, hitFrame = kHitFrame, windowLength = kWindowSeconds};
    }
}
