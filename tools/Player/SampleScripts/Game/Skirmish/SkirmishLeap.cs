// A leaping enemy on the skirmish's middle band, once its lunge is done: a red enemy leaps from the middle
// onto a blue hero at the left edge and back; a tap in the block window that closes as it lands (the
// yellow star on the hero, the white marker on the hero's middle) blocks the blow. Says the frame the
// window opens, whether the blow was blocked and what the hero took. Runs at the fixed 30 frames a second
// the combo set, so the touch script's tap meets the window; the random stream is seeded at the start so
// the damage is the same on every run.
using System;
using System.Collections;
using Battle;
using NorvoEngine;
using World;

public class SkirmishLeap : MonoBehaviour
{
    const int kStartFrame = 380;
    const int kSeed = 11;
    const int kHeroHP = 100;

    public TextAsset idleTimeline; // 10 frames at 30 a second
    public TextAsset leapTimeline; // 70 frames at 30 a second

    IEnumerator Start()
    {
        while (Time.frameCount < kStartFrame || !BattleController.Instance || !ObjectPool.GetInstance())
            yield return null;
        if (!idleTimeline || !leapTimeline)
        {
            Console.WriteLine("Skirmish leap: the scene gives no timelines for the clips");
            yield break;
        }
        BattleController controller = BattleController.Instance;
        var pieces = new SampleFighters(controller);
        ObjectPool pool = ObjectPool.GetInstance();
        if (!pool.HasPrefab(BattleAction.kTapStarPrefab))
            pool.Preload(pieces.MakePiece<TapStar>(BattleAction.kTapStarPrefab, new Color(1f, 0.85f, 0f, 1f), 3f), 1);
        if (!pool.HasPrefab(BattleAction.kMarkerPrefab))
            pool.Preload(pieces.MakePiece<TargetMarker>(BattleAction.kMarkerPrefab, Color.white, 2f), 1);
        BattleCharacter hero = pieces.MakeFighter("Leap Hero", new Vector3(-400f, 60f, 0f), false,
                                                  new Color(0.2f, 0.4f, 1f, 1f));
        BattleCharacter enemy = pieces.MakeFighter("Leap Enemy", new Vector3(-100f, 60f, 0f), true,
                                                   new Color(0.9f, 0.2f, 0.2f, 1f));
        hero.transform.localScale = enemy.transform.localScale = new Vector3(0.5f, 0.5f, 1f);
        hero.stats.values.maxHP = hero.stats.values.currentHP = kHeroHP;
        enemy.stats.values.attack = 12;
        SampleFighters.AddClip(hero, "Idle", idleTimeline);
        SampleFighters.AddClip(hero, BattleAction.kBlockClip, idleTimeline);
        SampleFighters.AddClip(enemy, "Idle", idleTimeline);
        SampleFighters.AddClip(enemy, LeapStrikeAction.kLeapClip, leapTimeline);

        LeapStrikeAction leap = pieces.MakeAction<LeapStrikeAction>("Skirmish Leap", enemy, hero);
        // Authored timings, shorter than the class's own: the swing sound at frame 12, a leap from frame 24
        // for 8 frames, back from frame 41 for 26.
        leap.attackSoundFrame = 12;
        leap.leapFrame = 24;
        leap.leapFrames = 8;
        leap.leapEase = 7;
        leap.returnFrame = 41;
        leap.returnFrames = 26;
        leap.returnEase = 3;
        leap.landingOffset = new Vector3(0f, -10f, 0f);
        NorvoEngine.Random.seed = kSeed;
        IEnumerator blow = pieces.Blow("Skirmish leap", leap, hero);
        while (blow.MoveNext())
            yield return blow.Current;
    }
}
