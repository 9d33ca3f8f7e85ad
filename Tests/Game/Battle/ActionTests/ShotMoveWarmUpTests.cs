using System.Collections;
using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace NorvoTests
{
    // Once a move has run, running it again takes everything it shows from the pool: the second turn
    // makes no new object.
    [TestFixture]
    public class ShotMoveWarmUpTests : ActionFixture
    {
        BattleCharacter hero;

        [SetUp]
        public void MakePools()
        {
            hero = MakeFighter("Hero", false);
            PooledPrefab<TargetMarker>(BattleAction.kMarkerPrefab, 3);
            PooledPrefab<TapStar>(BattleAction.kTapStarPrefab, 2);
            foreach (string name in new[] {OrbThrowAction.kOrbPrefab, BarrageAction.kShotPrefab,
                                           LobbedProjectileAction.kProjectilePrefab, "ChargedShotProjectile"})
            {
                GameObject prefab = Make(name);
                prefab.SetActive(false);
                CharacterAnimation clip = prefab.AddComponent<CharacterAnimation>();
                clip.timelineAsset = Timeline(name == LobbedProjectileAction.kProjectilePrefab ? 90 : 20, kFrame);
                clip.playOnStart = false;
                clip.loop = false;
                if (name == "ChargedShotProjectile")
                    Make("Visual", prefab.transform);
                pool.Preload(prefab, 1);
            }
            foreach (string name in new[] {BarrageAction.kImpactPrefab, HomingShot.kImpactPrefab, AimedShotAction.kProjectilePrefab,
                                           "ChargedShotImpact"})
            {
                GameObject prefab = Make(name);
                prefab.SetActive(false);
                TimedRemoval removal = prefab.AddComponent<TimedRemoval>(); // as an effect goes back by itself
                removal.mode = TimedRemoval.kModePool;
                removal.delay = 0.5f;
                pool.Preload(prefab, 1);
            }
            GameObject shot = Make(HomingShotsAction.kShotPrefab);
            shot.SetActive(false);
            HomingShot homing = shot.AddComponent<HomingShot>();
            homing.flightDistance = 200f;
            pool.Preload(shot, 1);
            GameObject hurled = Make(HurledProjectileAction.kProjectilePrefab);
            hurled.SetActive(false);
            hurled.AddComponent<CharacterFacing>();
            CharacterAnimationController flying = hurled.AddComponent<CharacterAnimationController>();
            AddClip(flying, HurledProjectileAction.kFlightClip, 10);
            AddClip(flying, HurledProjectileAction.kImpactClip, 5);
            pool.Preload(hurled, 1);
            GameObject gauge = Make(ChargedBlastAction.kGaugePrefab);
            gauge.SetActive(false);
            gauge.AddComponent<BlastWindow>().chargeSeconds = 1f;
            pool.Preload(gauge, 1);
        }

        BattleCharacter BuildCharacterLike(System.Type kind)
        {
            var method = typeof(BattleSceneFixture).GetMethod("BuildCharacter",
                                                               System.Reflection.BindingFlags.NonPublic |
                                                                   System.Reflection.BindingFlags.Instance);
            var user = (BattleCharacter)method.MakeGenericMethod(kind).Invoke(this, new object[] {"Enemy", true, 100});
            user.stats.values.attack = 10;
            return user;
        }

        IEnumerator Turn(BattleAction action, BattleCharacter user)
        {
            action.Begin(user, new List<BattleCharacter> {hero}, controller, null);
            yield return controller.StartCoroutine(action.Perform());
            action.Finish();
        }

        int RunTurn(BattleAction action, BattleCharacter user)
        {
            bool done = false;
            controller.StartCoroutine(Then(Turn(action, user), () => done = true));
            for (int i = 0; i < 300 && !done; ++i)
                Step(1);
            Assert.IsTrue(done, "the move ends");
            Step(30); // markers hide and go back to the pool
            return Resources.FindObjectsOfTypeAll<GameObject>().Length;
        }

        IEnumerator Then(IEnumerator routine, System.Action done)
        {
            yield return controller.StartCoroutine(routine);
            done();
        }

        [TestCase(typeof(WalkUpStrikeAction), typeof(ToggleBC))]
        [TestCase(typeof(ApproachStrikeAction), typeof(BattleCharacter))]
        [TestCase(typeof(ApproachStrikeVariantAction), typeof(BattleCharacter))]
        [TestCase(typeof(ComboRushAction), typeof(BattleCharacter))]
        [TestCase(typeof(HurledProjectileAction), typeof(BattleCharacter))]
        [TestCase(typeof(AimedShotAction), typeof(LayeredBC))]
        [TestCase(typeof(HomingShotsAction), typeof(BattleCharacter))]
        [TestCase(typeof(OrbThrowAction), typeof(ChromaBC))]
        [TestCase(typeof(BarrageAction), typeof(ChromaBC))]
        [TestCase(typeof(LobbedProjectileAction), typeof(ChromaBC))]
        [TestCase(typeof(ChargedShotAction), typeof(ChargingEnemyBC))]
        [TestCase(typeof(ChargedShotVariantAction), typeof(ChargingEnemyBC))]
        [TestCase(typeof(ChargedBlastAction), typeof(ChargingEnemyBC))]
        public void TestSecondTurnOfAMoveMakesNoObject(System.Type move, System.Type kind)
        {
            BattleCharacter user = BuildCharacterLike(kind);
            user.transform.position = new Vector3(200f, 0f, 0f);
            AddClip(user.animation, "Idle", 10);
            foreach (string clip in new[] {StrikeAction.kAttackClip, HurledProjectileAction.kHurlClip, AimedShotAction.kAimClip,
                                           HomingShotsAction.kVolleyClip, OrbThrowAction.kThrowClip, BarrageAction.kOpenClip,
                                           BarrageAction.kFireClip, BarrageAction.kCloseClip, LobbedProjectileAction.kLobClip,
                                           ChargedShotAction.kShotClip, ChargedBlastAction.kChargeClip,
                                           ChargedBlastAction.kBlastClip})
                AddClip(user.animation, clip, 60);
            var action = (BattleAction)Make(move.Name).AddComponent(move);
            var rush = action as ComboRushAction;
            if (rush)
                rush.hitFrames = new List<int> {10, 20};
            var strike = action as StrikeAction;
            if (strike)
                strike.hitFrame = 20;
            var hurl = action as HurledProjectileAction;
            if (hurl)
                hurl.releaseFrame = 10;
            var aimed = action as AimedShotAction;
            if (aimed)
                aimed.aimFrames = 10;
            var charged = action as ChargedShotAction;
            if (charged)
            {
                charged.projectilePrefab = pool.GetPrefab("ChargedShotProjectile");
                charged.impactPrefab = pool.GetPrefab("ChargedShotImpact");
            }
            var kindOfCharge = user as ChargingEnemyBC;
            if (kindOfCharge && action is ChargedBlastAction)
                kindOfCharge.SetCharged(true);
            int warm = RunTurn(action, user);
            Assert.Less(hero.stats.values.currentHP, 100, "the first turn struck");
            Assert.AreEqual(warm, RunTurn(action, user), "the second turn made nothing new");
        }
    }
}
