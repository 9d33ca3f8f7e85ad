// The strikes scene: a red enemy strikes a blue hero four times: running up and striking at a frame of
// its attack clip, lunging at it, dashing in for a two-blow combo and shooting one of three green
// objects at it; each blow behind a block window with the yellow star on the hero. Says when each
// window opens (for the touch scripts), whether each blow was blocked and the damage. The clips are
// empty timelines of the scene that only count frames.
using System;
using System.Collections;
using Battle;
using NorvoEngine;
using TimelineAnimation;
using World;

public class StrikesShowcase : MonoBehaviour
{
    const int kSeed = 12;
    const int kWaitFrames = 10;
    const int kCaptureFramerate = 30; // a fixed frame time, so the touch scripts' frames meet the windows
    const int kHitFrame = 20;
    const int kHeroHP = 100; // lasts all four moves

    public TextAsset idleTimeline;   // 10 frames
    public TextAsset attackTimeline; // 70 frames
    public GameObject damageNumber;

    SampleFighters pieces;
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
        pieces = new SampleFighters(controller);
        pool.Preload(pieces.MakePiece<TapStar>(BattleAction.kTapStarPrefab, new Color(1f, 0.85f, 0f, 1f), 4f), 2);
        if (damageNumber)
            pool.Preload(damageNumber, 2);
        pool.Preload(pieces.MakePiece<TargetMarker>(BattleAction.kMarkerPrefab, Color.white, 2f), 1);
        foreach (string shot in RandomShotAction.ProjectileNames())
            pool.Preload(Shot(shot), 1);
        hero = pieces.MakeFighter("Hero", new Vector3(-200f, -80f, 0f), false, new Color(0.2f, 0.4f, 1f, 1f));
        enemy = pieces.MakeFighter("Enemy", new Vector3(200f, -80f, 0f), true, new Color(1f, 0.2f, 0.2f, 1f));
        hero.stats.values.attack = 12;
        hero.stats.values.maxHP = hero.stats.values.currentHP = kHeroHP;
        enemy.stats.values.attack = 12;
        SampleFighters.AddClip(hero, "Idle", idleTimeline);
        SampleFighters.AddClip(hero, BattleAction.kBlockClip, idleTimeline);
        SampleFighters.AddClip(enemy, "Idle", idleTimeline);
        SampleFighters.AddClip(enemy, StrikeAction.kAttackClip, attackTimeline);
        SampleFighters.AddClip(enemy, DashComboAction.kSecondAttackClip, attackTimeline);
        StartCoroutine(Run());
    }

    // A green square that plays the attack timeline: it leaves at its frame 39 and flies for the rest.
    GameObject Shot(string shotName)
    {
        var shot = new GameObject(shotName);
        shot.SetActive(false);
        pieces.LookOn(shot, 3f).SetColor(new Color(0.2f, 0.9f, 0.3f, 1f));
        var clip = shot.AddComponent<CharacterAnimation>();
        clip.timelineAsset = attackTimeline;
        clip.playOnStart = false;
        clip.loop = false;
        return shot;
    }

    IEnumerator Run()
    {
        for (int i = 0; i < kWaitFrames; ++i)
            yield return null;
        var strike = pieces.MakeAction<StrikeAction>("Strike", enemy, hero);
        strike.hitFrame = kHitFrame;
        yield return StartCoroutine(Report("Strike", strike));
        var lunge = pieces.MakeAction<LungeStrikeAction>("Lunge", enemy, hero);
        yield return StartCoroutine(Report("Lunge", lunge));
        enemy.facingSource.SetFacing(Flow.Direction.Left);
        var combo = pieces.MakeAction<DashComboAction>("Dash combo", enemy, hero);
        yield return StartCoroutine(Report("Dash combo", combo));
        Console.WriteLine("Dash combo: " + combo.GetBlows() + (combo.GetBlows() == 1 ? " blow" : " blows"));
        var shot = pieces.MakeAction<RandomShotAction>("Random shot", enemy, hero);
        yield return StartCoroutine(Report("Random shot", shot));
    }

    IEnumerator Report(string label, BattleAction action) { return pieces.Blow(label, action, hero); }
}
