// Enemy moves on the skirmish's band just above the lunge, once every earlier sample there is done
// (frames 600 to about 850, at the fixed 30 frames a second the combo set): a charging enemy on the right
// pounces on a blue hero on the left and back, fires a homing volley at it, one shot that marks the hero
// and comes down on it, then a charged shot across the band. Says each strike, blocked or unblocked, and the damage the hero
// took; a tap in a window (the yellow star on the hero) blocks the strike it belongs to.
using System;
using System.Collections;
using Battle;
using NorvoEngine;
using TimelineAnimation;
using World;

public class SkirmishEnemyMoves : MonoBehaviour
{
    const int kStartFrame = 600;
    const int kHeroHP = 200;
    static readonly Vector3 kHeroPosition = new Vector3(-300f, -180f, 0f);
    static readonly Vector3 kEnemyPosition = new Vector3(300f, -180f, 0f);

    public TextAsset idleTimeline;   // 10 frames at 30 a second
    public TextAsset pounceTimeline; // 80 frames at 30 a second: it lands at frame 45
    public TextAsset volleyTimeline; // 24 frames at 30 a second: the shot leaves at frame 16
    public TextAsset shotTimeline;   // 40 frames at 30 a second: the shot leaves at frame 23

    IEnumerator Start()
    {
        while (Time.frameCount < kStartFrame || !BattleController.Instance || !ObjectPool.GetInstance())
            yield return null;
        if (!idleTimeline || !pounceTimeline || !volleyTimeline || !shotTimeline)
        {
            Console.WriteLine("Enemy moves: the scene gives no timelines for the clips");
            yield break;
        }
        BattleController controller = BattleController.Instance;
        var pieces = new SampleFighters(controller);
        ObjectPool pool = ObjectPool.GetInstance();
        if (!pool.HasPrefab(BattleAction.kMarkerPrefab))
            pool.Preload(pieces.MakePiece<TargetMarker>(BattleAction.kMarkerPrefab, Color.white, 2f), 1);
        GameObject homing = pieces.MakePiece<HomingShot>(HomingShotsAction.kShotPrefab, new Color(1f, 0.5f, 0f, 1f), 1.5f);
        HomingShot shot = homing.GetComponent<HomingShot>();
        shot.sprite = homing.GetComponentInChildren<SpriteToolkit.sp2dBaseSprite>();
        shot.minAngle = shot.maxAngle = 70f;
        shot.flightDistance = 160f;
        shot.minScale = shot.maxScale = 1f;
        pool.Preload(homing, 1);
        pool.Preload(Impact(pieces, HomingShot.kImpactPrefab), 1);
        GameObject bolt = new GameObject("Charged Bolt");
        bolt.SetActive(false);
        pieces.LookOn(bolt, 1.5f).SetColor(new Color(0.6f, 0.2f, 1f, 1f));
        CharacterAnimation boltClip = bolt.AddComponent<CharacterAnimation>();
        boltClip.timelineAsset = idleTimeline;
        boltClip.playOnStart = false;
        pool.Preload(bolt, 1);
        GameObject boltImpact = Impact(pieces, "Charged Bolt Impact");
        pool.Preload(boltImpact, 1);

        BattleCharacter hero = pieces.MakeFighter("Moves Hero", kHeroPosition, false, new Color(0.2f, 0.4f, 1f, 1f));
        ChargingEnemyBC enemy = pieces.MakeFighter<ChargingEnemyBC>("Moves Enemy", kEnemyPosition, true,
                                                                   new Color(0.9f, 0.2f, 0.2f, 1f));
        hero.transform.localScale = enemy.transform.localScale = new Vector3(0.5f, 0.5f, 1f);
        hero.stats.values.maxHP = hero.stats.values.currentHP = kHeroHP;
        enemy.stats.values.attack = 12;
        enemy.facingSource.SetFacing(Flow.Direction.Left);
        enemy.SetCharged(true);
        SampleFighters.AddClip(hero, "Idle", idleTimeline);
        SampleFighters.AddClip(hero, BattleAction.kBlockClip, idleTimeline);
        SampleFighters.AddClip(enemy, "Idle", idleTimeline);
        SampleFighters.AddClip(enemy, PounceStrikeAction.kPounceClip, pounceTimeline);
        SampleFighters.AddClip(enemy, HomingShotsAction.kVolleyClip, volleyTimeline);
        SampleFighters.AddClip(enemy, ChargedShotAction.kChargedShotClip, shotTimeline);

        PounceStrikeAction pounce = pieces.MakeAction<PounceStrikeAction>("Pounce", enemy, hero);
        yield return controller.StartCoroutine(Strike(controller, "the pounce", pounce, hero));
        pounce.Finish();

        HomingShotsAction volley = pieces.MakeAction<HomingShotsAction>("Homing Volley", enemy, hero);
        yield return controller.StartCoroutine(Strike(controller, "the homing volley", volley, hero));
        volley.Finish();

        var charged = new GameObject("Charged Shot").AddComponent<ChargedShotAction>();
        charged.projectilePrefab = bolt;
        charged.impactPrefab = boltImpact;
        charged.projectileSpeed = 800f;
        charged.drainChance = 0f;
        charged.Begin(enemy, new System.Collections.Generic.List<BattleCharacter> {hero}, controller, null);
        yield return controller.StartCoroutine(Strike(controller, "the charged shot", charged, hero));
        charged.Finish();
        Console.WriteLine("Enemy moves: done, the hero has " + hero.stats.values.currentHP + " of " + kHeroHP);
    }

    static GameObject Impact(SampleFighters pieces, string name)
    {
        GameObject impact = pieces.MakePiece<TimedRemoval>(name, Color.white, 0.5f);
        TimedRemoval removal = impact.GetComponent<TimedRemoval>();
        removal.mode = TimedRemoval.kModePool;
        removal.delay = 0.2f;
        return impact;
    }

    // Runs the move and says each strike as it lands: each fall of the hero's health is one.
    static IEnumerator Strike(BattleController controller, string move, BattleAction action, BattleCharacter hero)
    {
        bool done = false;
        controller.StartCoroutine(Run(controller, action, () => done = true));
        int hp = hero.stats.values.currentHP;
        bool wasOpen = false;
        while (!done)
        {
            if (action.IsWindowOpen() && !wasOpen)
                Console.WriteLine("Enemy moves: " + move + "'s window opens at frame " + Time.frameCount);
            wasOpen = action.IsWindowOpen();
            if (hero.stats.values.currentHP != hp)
            {
                Console.WriteLine("Enemy moves: " + move + " struck, " + (action.WasHitBlocked() ? "blocked" : "unblocked") +
                                  ", the hero took " + (hp - hero.stats.values.currentHP));
                hp = hero.stats.values.currentHP;
            }
            yield return null;
        }
    }

    static IEnumerator Run(BattleController controller, BattleAction action, Action done)
    {
        yield return controller.StartCoroutine(action.Perform());
        done();
    }
}
