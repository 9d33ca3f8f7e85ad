// The routines scene: a red three-part boss's part calls a green minion, which comes out beside the boss
// and walks to its slot; then a purple item carrier reaches for the blue hero with its yellow grabber,
// takes the party's gem and fades; removed, it flings the gem out again. Last the boss's orange beam
// strikes the hero, which no tap could block. Says where the minion came out and stands, what the theft
// took, what was flung and what the beam did. The clips are empty timelines of the scene that only
// count frames.
using System;
using System.Collections;
using Battle;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

public class RoutinesShowcase : MonoBehaviour
{
    const int kSeed = 7;
    const int kWaitFrames = 10;
    const int kCaptureFramerate = 30;
    static readonly Color kHeroBlue = new Color(0.2f, 0.4f, 1f, 1f);
    static readonly Color kBossRed = new Color(1f, 0.2f, 0.2f, 1f);
    static readonly Color kMinionGreen = new Color(0.2f, 0.8f, 0.3f, 1f);
    static readonly Color kThiefPurple = new Color(0.6f, 0.3f, 0.9f, 1f);
    static readonly Color kGrabberYellow = new Color(1f, 0.85f, 0f, 1f);
    static readonly Color kGemWhite = Color.white;
    static readonly Color kBeamOrange = new Color(1f, 0.5f, 0f, 1f);

    public TextAsset idleTimeline;   // 10 frames
    public TextAsset attackTimeline; // 70 frames

    SampleFighters pieces;
    BattleController controller;
    BattleCharacter hero;
    TriadBC boss;
    LayeredBC part;
    ShedBC thief;
    ItemDescriptor gem;

    void Start()
    {
        NorvoEngine.Random.seed = kSeed;
        Time.captureFramerate = kCaptureFramerate;
        if (!idleTimeline || !attackTimeline)
        {
            Console.WriteLine("Routines: the scene gives no timelines for the clips");
            return;
        }
        controller = gameObject.AddComponent<BattleController>();
        ObjectPool pool = gameObject.AddComponent<ObjectPool>();
        pieces = new SampleFighters(controller);
        hero = pieces.MakeFighter("Hero", new Vector3(-330f, -200f, 0f), false, kHeroBlue);
        SampleFighters.AddClip(hero, "Idle", idleTimeline);
        MakeBoss();
        BattleCharacter minion = pieces.MakeFighter("Minion", Vector3.zero, true, kMinionGreen);
        minion.movement = minion.gameObject.AddComponent<MovementControls>();
        SampleFighters.AddClip(minion, "Idle", idleTimeline);
        minion.gameObject.SetActive(false);
        minion.gameObject.name = SummonMinionAction.kMinionPrefab;
        pool.Preload(minion.gameObject, 1);
        thief = pieces.MakeFighter<ShedBC>("Thief", new Vector3(-60f, -200f, 0f), true, kThiefPurple);
        thief.facingSource.SetFacing(Flow.Direction.Left);
        SampleFighters.AddClip(thief, "Idle", idleTimeline);
        SampleFighters.AddClip(thief, ShedBC.kFadeClip, idleTimeline);
        SampleFighters.AddClip(thief, ShedStealAction.kStealClip, attackTimeline);
        pool.Preload(MakeGrabber(), 1);
        pool.Preload(MakeStolenGem(), 1);
        pool.Preload(pieces.MakePiece<BattleDrop>(DamageCalculator.kPickupPrefab, kGemWhite, 2f), 1);
        SampleFighters.AddClip(boss, BeamAction.kBeamClip, attackTimeline);
        pool.Preload(MakeBeam(), 1);
        MakeWorld();
        StartCoroutine(Run());
    }

    void MakeBoss()
    {
        var group = new GameObject("Boss Group");
        boss = pieces.MakeFighter<TriadBC>("Boss", new Vector3(250f, -60f, 0f), true, kBossRed);
        boss.stats.values.attack = 12;
        boss.transform.parent = group.transform;
        boss.facingSource.SetFacing(Flow.Direction.Left);
        SampleFighters.AddClip(boss, "Idle", idleTimeline);
        SampleFighters.AddClip(boss, KindClips.kPartsMove, attackTimeline);
        part = pieces.MakeFighter<LayeredBC>("Boss Part", new Vector3(380f, 120f, 0f), true, kBossRed);
        part.owner = boss;
        part.facingSource.SetFacing(Flow.Direction.Left);
        SampleFighters.AddClip(part, "Idle", idleTimeline);
        SampleFighters.AddClip(part, KindClips.kPartMoveA, idleTimeline);
        boss.partA = part;
        var slot = new GameObject("Minion Slot");
        slot.transform.position = new Vector3(60f, 100f, 0f);
        boss.minionSlots.Add(slot.transform);
    }

    // An arm that stretches to the length it reaches and a hand at its tip.
    GameObject MakeGrabber()
    {
        var grabberObject = new GameObject(Grabber.kPrefabName);
        grabberObject.SetActive(false);
        sp2dSprite arm = pieces.MakeLook("Arm", grabberObject.transform, 1f);
        arm.SetColor(kGrabberYellow);
        arm.SetScale(new Vector3(1f, 0.75f, 1f));
        sp2dSprite hand = pieces.MakeLook("Hand", grabberObject.transform, 1.25f);
        hand.SetColor(kGrabberYellow);
        Grabber grabber = grabberObject.AddComponent<Grabber>();
        grabber.arm = arm;
        grabber.hand = hand;
        grabber.armSpriteWidth = SampleFighters.kSpritePixels;
        return grabberObject;
    }

    // A long orange bar that plays the attack timeline beside the boss while it fires.
    GameObject MakeBeam()
    {
        var beam = new GameObject(BeamAction.kBeamPrefab);
        beam.SetActive(false);
        sp2dSprite look = pieces.LookOn(beam, 1f);
        look.SetColor(kBeamOrange);
        look.SetScale(new Vector3(12f, 1f, 1f));
        var clip = beam.AddComponent<CharacterAnimation>();
        clip.timelineAsset = attackTimeline;
        clip.playOnStart = false;
        clip.loop = false;
        return beam;
    }

    // What the hand holds up: a white square larger than the hand.
    GameObject MakeStolenGem()
    {
        sp2dSprite look = pieces.MakeLook(ShedStealAction.kItemSpritePrefab, null, 2.25f);
        look.gameObject.name = ShedStealAction.kItemSpritePrefab;
        look.SetColor(kGemWhite);
        look.gameObject.SetActive(false);
        return look.gameObject;
    }

    // The exploration level whose leader the theft reaches for, and the party's gem.
    void MakeWorld()
    {
        var level = new GameObject("Level");
        level.SetActive(false);
        level.AddComponent<LevelLayout>();
        ExplorationManager world = level.AddComponent<ExplorationManager>();
        level.SetActive(true);
        PlayerCharacter leader = hero.gameObject.AddComponent<PlayerCharacter>();
        leader.combatant = hero;
        world.leader = leader;
        gem = ScriptableObject.CreateInstance<ItemDescriptor>();
        gem.name = "Gem";
        gem.stealable = true;
        GameProgress.GetInstance().GetInventory().AddItem(gem, false);
    }

    IEnumerator Run()
    {
        for (int i = 0; i < kWaitFrames; ++i)
            yield return null;
        var summon = pieces.MakeAction<SummonMinionAction>("Summon", part, null);
        yield return controller.StartCoroutine(summon.Perform());
        BattleCharacter minion = summon.GetMinion();
        summon.Finish();
        if (minion)
            Console.WriteLine("Summon: a minion at its slot " + Rounded(minion.transform.position) + ", " +
                              (controller.FindEnemy(minion.name) ? "among" : "not among") + " the enemies");
        var steal = pieces.MakeAction<ShedStealAction>("Steal", thief, hero);
        controller.StartCoroutine(WatchReach(steal));
        yield return controller.StartCoroutine(steal.Perform());
        Console.WriteLine("Theft: took " + (steal.GetStolenItem() ? steal.GetStolenItem().name : "nothing") +
                          ", the party holds " + GameProgress.GetInstance().GetInventory().GetItemCount(gem) +
                          ", the thief carries " + thief.GetCarriedItems().Count + ", " +
                          (thief.IsGuarded() ? "faded" : "in view"));
        steal.Finish();
        thief.Remove();
        int flung = 0;
        foreach (BattleDrop drop in FindObjectsOfType<BattleDrop>())
            if (drop.gameObject.activeInHierarchy && drop.GetItem() == gem)
                ++flung;
        Console.WriteLine("Thief removed: flung " + flung + " gem");
        int hp = hero.stats.values.currentHP;
        DamageCalculator.showDamageNumbers = false; // the scene has no number popups (the world turned them on)
        var beam = pieces.MakeAction<BeamAction>("Beam", boss, hero);
        bool windowSeen = false;
        IEnumerator firing = beam.Perform();
        while (firing.MoveNext())
        {
            windowSeen |= beam.IsWindowOpen();
            yield return firing.Current;
        }
        Console.WriteLine("Beam: the hero lost " + (hp - hero.stats.values.currentHP) + " HP, " +
                          (beam.WasHitBlocked() ? "blocked" : "not blocked") + ", " +
                          (windowSeen ? "a window opened" : "no window"));
        beam.Finish();
    }

    static IEnumerator WatchReach(ShedStealAction steal)
    {
        while (!steal.GetGrabber() || !steal.GetGrabber().gameObject.activeSelf)
            yield return null;
        Console.WriteLine("Theft: the grabber reaches out at frame " + Time.frameCount);
    }

    static string Rounded(Vector3 p) { return "(" + Mathf.RoundToInt(p.x) + ", " + Mathf.RoundToInt(p.y) + ")"; }
}
