// The casts scene: a blue hero, a green ally at 30 of 100 HP and a red enemy drawn as plain sprites, a
// battle controller and a pool holding the HUD gauge (a grey bar with a white needle). The hero's meter
// strike waits for a tap on the gauge, then the ally's vigour chant heals and strengthens it, then the
// hero's burn cast sets the enemy burning; then damage over time and a marker, both for two rounds, sit
// on the enemy for three. Prints each move's outcome.
using System;
using System.Collections;
using System.Collections.Generic;
using Battle;
using NorvoEngine;
using SpriteToolkit;
using World;

public class CastsShowcase : MonoBehaviour
{
    const int kSeed = 23;
    const int kWaitFrames = 10;
    const int kCaptureFramerate = 30;

    public TextAsset idleTimeline;
    public TextAsset castTimeline;

    SampleFighters pieces;
    BattleController controller;
    BattleCharacter hero, ally, enemy;

    void Start()
    {
        NorvoEngine.Random.seed = kSeed;
        Time.captureFramerate = kCaptureFramerate;
        if (!idleTimeline || !castTimeline)
        {
            Console.WriteLine("Casts: the scene gives no timelines for the clips");
            return;
        }
        controller = gameObject.AddComponent<BattleController>();
        ObjectPool pool = gameObject.AddComponent<ObjectPool>();
        pieces = new SampleFighters(controller);
        pool.Preload(MakeGauge(), 1);
        hero = pieces.MakeFighter("Hero", new Vector3(-300f, -80f, 0f), false, new Color(0.2f, 0.4f, 1f, 1f));
        hero.stats.values.attack = 12;
        SampleFighters.AddClip(hero, "Idle", idleTimeline);
        SampleFighters.AddClip(hero, DefenseBreakCastAction.kCastClip, castTimeline);
        ally = pieces.MakeFighter("Ally", new Vector3(-300f, 160f, 0f), false, new Color(0.2f, 0.8f, 0.3f, 1f));
        ally.stats.values.maxHP = 100;
        ally.stats.values.currentHP = 30;
        SampleFighters.AddClip(ally, "Idle", idleTimeline);
        enemy = pieces.MakeFighter("Enemy", new Vector3(200f, -80f, 0f), true, new Color(1f, 0.2f, 0.2f, 1f));
        enemy.stats.values.maxHP = enemy.stats.values.currentHP = 500;
        SampleFighters.AddClip(enemy, "Idle", idleTimeline);
        StartCoroutine(Run());
    }

    IEnumerator Run()
    {
        for (int i = 0; i < kWaitFrames; ++i)
            yield return null;
        var strike = MakeAction<MeterStrikeAbility>("Meter Strike");
        strike.Begin(hero, new List<BattleCharacter> {enemy}, controller, null);
        yield return controller.StartCoroutine(strike.Perform());
        Console.WriteLine("Meter strike: result " + strike.result + ", Enemy HP " + enemy.stats.values.currentHP + ", " +
                          (enemy.HasStatusEffect(typeof(BlownAwayEffect)) ? "blown away" : "still standing"));
        strike.Finish();

        var chant = MakeAction<VigourChantAction>("Vigour Chant");
        chant.Begin(ally, new List<BattleCharacter> {ally}, controller, null);
        yield return controller.StartCoroutine(chant.Perform());
        Console.WriteLine("Chant: Ally HP " + ally.stats.values.currentHP + " of " + ally.stats.GetMaxHP() +
                          ", attack up " + ally.HasStatusEffect(typeof(AttackUpEffect)));
        chant.Finish();

        var burn = MakeAction<BurnCastAction>("Burn Cast");
        burn.Begin(hero, new List<BattleCharacter> {enemy}, controller, null);
        yield return controller.StartCoroutine(burn.Perform());
        Console.WriteLine("Burn cast: Enemy burning " + enemy.HasStatusEffect(typeof(BurnEffect)));
        burn.Finish();

        // Two rounds of damage over time and a marker for two rounds on the enemy: both go at the second.
        var bleed = enemy.gameObject.AddComponent<DamageOverTime>();
        bleed.Setup(controller, 2);
        enemy.gameObject.AddComponent<EffectMarker>().turnsLeft = 2;
        int before = enemy.stats.values.currentHP;
        for (int round = 0; round < 3; ++round)
        {
            controller.RaiseBattleBegun();
            yield return null;
        }
        Console.WriteLine("Damage over time: Enemy lost " + (before - enemy.stats.values.currentHP) + " HP, gone " +
                          !enemy.GetComponent<DamageOverTime>() + ", marker gone " + !enemy.GetComponent<EffectMarker>());
    }

    T MakeAction<T>(string name) where T : BattleAction { return new GameObject(name).AddComponent<T>(); }

    // A bar of six steps with the needle at its left end.
    GameObject MakeGauge()
    {
        var gauge = new GameObject(MeterStrikeAbility.kGaugePrefab);
        gauge.SetActive(false);
        HudGauge hud = gauge.AddComponent<HudGauge>();
        hud.stepWidth = 24f;
        sp2dSprite bar = pieces.MakeLook("Gauge Bar", gauge.transform, 1f);
        bar.transform.localPosition = new Vector3(60f, 0f, 0f);
        bar.SetScale(new Vector3(144f / SampleFighters.kSpritePixels, 12f / SampleFighters.kSpritePixels, 1f));
        bar.SetColor(new Color(0.5f, 0.5f, 0.5f, 1f));
        var needle = new GameObject("Needle");
        needle.transform.SetParent(gauge.transform, false);
        hud.needle = needle.transform;
        sp2dSprite look = pieces.MakeLook("Needle", needle.transform, 1f);
        look.transform.localPosition = new Vector3(0f, 0f, -1f);
        look.SetScale(new Vector3(6f / SampleFighters.kSpritePixels, 30f / SampleFighters.kSpritePixels, 1f));
        look.SetColor(Color.white);
        return gauge;
    }
}
