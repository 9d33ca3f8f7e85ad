// The skills scene: a blue hero and two red enemies drawn as plain sprites, a battle controller and a
// pool holding an aim arc, a shot, two roving cursors and two bombs. The hero first has a second to
// slash with swipes across the enemies, then aims a launch with a dragged arc and lets it go, then stops
// the two cursors of a two-tap charge with a tap each. Prints the characters each ability struck, the
// launch angle and what the cursors caught. A press and a release of the pointer stand for the arc's
// touch item.
using System;
using System.Collections;
using System.Collections.Generic;
using Battle;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

public class SkillsShowcase : MonoBehaviour
{
    const int kSeed = 17;
    const int kWaitFrames = 10;
    const int kCaptureFramerate = 30;
    static readonly Color kBombColour = new Color(1f, 0.5f, 0f, 1f);

    public TextAsset idleTimeline;

    SampleFighters pieces;
    BattleController controller;
    BattleCharacter hero;
    readonly List<BattleCharacter> enemies = new List<BattleCharacter>();
    readonly List<string> struck = new List<string>();

    void Start()
    {
        NorvoEngine.Random.seed = kSeed;
        Time.captureFramerate = kCaptureFramerate;
        if (!idleTimeline)
        {
            Console.WriteLine("Skills: the scene gives no timeline for the clips");
            return;
        }
        controller = gameObject.AddComponent<BattleController>();
        ObjectPool pool = gameObject.AddComponent<ObjectPool>();
        pieces = new SampleFighters(controller);
        pool.Preload(MakeArc(), 1);
        pool.Preload(MakeShot(), 1);
        pool.Preload(MakeCursor(), 2);
        pool.Preload(MakeBomb(TwoTapChargeAction.kBombPrefabA), 1);
        pool.Preload(MakeBomb(TwoTapChargeAction.kBombPrefabB), 1);
        hero = pieces.MakeFighter("Hero", new Vector3(-300f, -80f, 0f), false, new Color(0.2f, 0.4f, 1f, 1f));
        hero.stats.values.attack = 12;
        SampleFighters.AddClip(hero, "Idle", idleTimeline);
        enemies.Add(pieces.MakeFighter("Enemy A", new Vector3(0f, -80f, 0f), true, new Color(1f, 0.2f, 0.2f, 1f)));
        enemies.Add(pieces.MakeFighter("Enemy B", new Vector3(200f, -80f, 0f), true, new Color(1f, 0.2f, 0.2f, 1f)));
        foreach (BattleCharacter enemy in enemies)
        {
            BattleCharacter each = enemy;
            enemy.stats.values.maxHP = enemy.stats.values.currentHP = 500;
            SampleFighters.AddClip(enemy, "Idle", idleTimeline);
            enemy.AttackReceived += (amount, blocked, attackers, source) => struck.Add(each.name);
        }
        StartCoroutine(Run());
    }

    IEnumerator Run()
    {
        for (int i = 0; i < kWaitFrames; ++i)
            yield return null;
        var slash = MakeAction<SwipeSlashAction>("Swipe Slash");
        slash.totalTime = 1.0f;
        slash.slashLength = 400f; // one swipe reaches both enemies
        slash.Begin(hero, new List<BattleCharacter>(enemies), controller, null);
        yield return controller.StartCoroutine(slash.Perform());
        Console.WriteLine("Swipe: " + slash.swipeCount + " swipes struck " + Struck());
        slash.Finish();

        struck.Clear();
        var launch = MakeAction<AimedLaunchAction>("Aimed Launch");
        launch.Begin(hero, new List<BattleCharacter>(enemies), controller, null);
        Coroutine running = controller.StartCoroutine(launch.Perform());
        StartCoroutine(PressTheArc(launch));
        yield return running;
        Console.WriteLine("Launch: angle " + launch.launchAngle.ToString("0.0") + ", struck " + Struck());
        launch.Finish();

        struck.Clear();
        var charge = MakeAction<TwoTapChargeAction>("Two-Tap Charge");
        charge.Begin(hero, new List<BattleCharacter>(enemies), controller, null);
        yield return controller.StartCoroutine(charge.Perform());
        Console.WriteLine("Charge: the cursors caught " + NameOf(charge.cursorA.GetTarget()) + " and " +
                          NameOf(charge.cursorB.GetTarget()) + ", struck " + Struck());
        charge.Finish();
    }

    static string NameOf(BattleCharacter c) { return c ? c.name : "nobody"; }

    // The pointer's press and release on the arc, while the launch waits for them.
    IEnumerator PressTheArc(AimedLaunchAction launch)
    {
        while (launch && (!launch.aimArc || launch.aimArc.IsAwaitingRelease()))
        {
            AimArc arc = launch.aimArc;
            if (arc && Input.GetMouseButtonDown(0))
                arc.OnPress();
            else if (arc && Input.GetMouseButtonUp(0))
                arc.OnRelease();
            yield return null;
        }
    }

    string Struck() { return struck.Count > 0 ? string.Join(", ", struck.ToArray()) : "nobody"; }

    T MakeAction<T>(string name) where T : BattleAction { return new GameObject(name).AddComponent<T>(); }

    GameObject MakeArc()
    {
        var arc = new GameObject(AimedLaunchAction.kAimArcPrefab);
        arc.SetActive(false);
        AimArc aim = arc.AddComponent<AimArc>();
        aim.touchItem = arc.AddComponent<sp2dUIItem>();
        var pivot = new GameObject("Pivot");
        pivot.transform.SetParent(arc.transform, false);
        pivot.transform.localPosition = new Vector3(-60f, 0f, 0f);
        aim.pivot = pivot.transform;
        var band = new GameObject("Band");
        band.transform.SetParent(arc.transform, false);
        band.transform.localPosition = new Vector3(-30f, 0f, 0f);
        aim.band = band.transform;
        sp2dSprite look = pieces.MakeLook("Band", band.transform, 1f);
        look.SetScale(new Vector3(60f / SampleFighters.kSpritePixels, 6f / SampleFighters.kSpritePixels, 1f));
        look.SetColor(new Color(1f, 0.85f, 0f, 1f));
        return arc;
    }

    // A cursor that roves wide enough to pass over the first enemy from in front of the hero.
    GameObject MakeCursor()
    {
        var cursor = new GameObject(TwoTapChargeAction.kCursorPrefab);
        cursor.SetActive(false);
        TargetCursor roving = cursor.AddComponent<TargetCursor>();
        var mover = new GameObject("Mover");
        mover.transform.SetParent(cursor.transform, false);
        roving.mover = mover.transform;
        roving.amplitudeX = 220f;
        roving.amplitudeY = 30f;
        pieces.MakeLook("Cursor", mover.transform, 1.5f).SetColor(Color.white);
        return cursor;
    }

    GameObject MakeBomb(string prefab)
    {
        var bomb = new GameObject(prefab);
        bomb.SetActive(false);
        pieces.MakeLook(prefab, bomb.transform, 2f).SetColor(kBombColour);
        return bomb;
    }

    GameObject MakeShot()
    {
        var shot = new GameObject(AimedLaunchAction.kShotPrefab);
        shot.SetActive(false);
        shot.AddComponent<VessaSpear>().hitRadius = 8f;
        pieces.MakeLook("Shot", shot.transform, 1f).SetColor(Color.white);
        return shot;
    }

}
