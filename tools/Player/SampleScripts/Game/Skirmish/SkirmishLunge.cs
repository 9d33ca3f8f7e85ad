// A lunging enemy below the skirmish's fight, once its party combo is done: a red enemy lunges from the
// right edge at a blue hero on the left edge (clear of the combo's pair) and strikes at the end of the
// lunge; a tap in the block window (the yellow star on the hero) blocks the blow. Says the frame the
// window opens, whether the blow was blocked and what the hero took. Runs at the fixed 30 frames a
// second the combo set, so the touch script's tap meets the window.
using System;
using System.Collections;
using Battle;
using NorvoEngine;
using World;

public class SkirmishLunge : MonoBehaviour
{
    const int kStartFrame = 280;
    const int kHeroHP = 100;

    public TextAsset idleTimeline;   // 10 frames at 30 a second
    public TextAsset attackTimeline; // 70 frames at 30 a second

    IEnumerator Start()
    {
        while (Time.frameCount < kStartFrame || !BattleController.Instance || !ObjectPool.GetInstance())
            yield return null;
        if (!idleTimeline || !attackTimeline)
        {
            Console.WriteLine("Skirmish lunge: the scene gives no timelines for the clips");
            yield break;
        }
        BattleController controller = BattleController.Instance;
        var pieces = new SampleFighters(controller);
        ObjectPool pool = ObjectPool.GetInstance();
        if (!pool.HasPrefab(BattleAction.kMarkerPrefab))
            pool.Preload(pieces.MakePiece<TargetMarker>(BattleAction.kMarkerPrefab, Color.white, 2f), 1);
        BattleCharacter hero = pieces.MakeFighter("Lunge Hero", new Vector3(-400f, -250f, 0f), false,
                                                  new Color(0.2f, 0.4f, 1f, 1f));
        BattleCharacter enemy = pieces.MakeFighter("Lunge Enemy", new Vector3(400f, -250f, 0f), true,
                                                   new Color(0.9f, 0.2f, 0.2f, 1f));
        hero.transform.localScale = enemy.transform.localScale = new Vector3(0.5f, 0.5f, 1f);
        hero.stats.values.maxHP = hero.stats.values.currentHP = kHeroHP;
        enemy.stats.values.attack = 12;
        SampleFighters.AddClip(hero, "Idle", idleTimeline);
        SampleFighters.AddClip(hero, BattleAction.kBlockClip, idleTimeline);
        SampleFighters.AddClip(enemy, "Idle", idleTimeline);
        SampleFighters.AddClip(enemy, StrikeAction.kAttackClip, attackTimeline);

        LungeStrikeAction lunge = pieces.MakeAction<LungeStrikeAction>("Skirmish Lunge", enemy, hero);
        IEnumerator blow = pieces.Blow("Skirmish lunge", lunge, hero);
        while (blow.MoveNext())
            yield return blow.Current;
    }
}
