using System.Collections;
using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // Once an enemy turn has played each of the throws and strikes, another such turn makes no object:
    // every projectile, star, marker and effect comes back from the pool.
    [TestFixture]
    public class EnemyMoveWarmUpTests : EnemyMoveFixture
    {
        [SetUp]
        public void MakeTarget() { MakeHero(); }

        static readonly System.Type[] kMoves = {
            typeof(ProjectileThrowAction), typeof(LobProjectileAction), typeof(SpitProjectileAction),
            typeof(TripleProjectileAction), typeof(PounceStrikeAction), typeof(WalkUpBlockStrikeAction),
            typeof(DoubleStrikeAction), typeof(DoubleStrikeAllAction), typeof(JumpDoubleStrikeAction),
            typeof(BiteHoldAction)};

        IEnumerator Turn(List<BattleAction> moves, BattleCharacter enemy, BattleCharacter spitter)
        {
            foreach (BattleAction move in moves)
            {
                move.Begin(move is SpitProjectileAction ? spitter : enemy, new List<BattleCharacter> {hero},
                           controller, null);
                yield return controller.StartCoroutine(move.Perform());
                move.Finish();
                for (int i = 0; i < 30; ++i) // the marker's hide animation and the pool's return pass
                    yield return null;
            }
        }

        static int Objects() { return Object.FindObjectsOfTypeAll(typeof(Object)).Length; }

        [Test]
        public void TestAWarmedUpTurnOfEveryMoveInstantiatesNothing()
        {
            var enemy = Enemy<BattleCharacter>("Enemy");
            var spitter = Enemy<ShieldStanceBC>("Spitter");
            foreach (BattleCharacter c in new[] {enemy, spitter})
            {
                AddClip(c.animation, ProjectileThrowAction.kThrowClip, 50);
                AddClip(c.animation, SpitProjectileAction.kSpitClip, 30);
                AddClip(c.animation, PounceStrikeAction.kPounceClip, 74);
                AddClip(c.animation, DoubleStrikeAction.kFirstBlowClip, 40);
                AddClip(c.animation, DoubleStrikeAction.kSecondBlowClip, 20);
                AddClip(c.animation, BiteHoldAction.kBiteClip, 170);
            }
            AnimatedPrefab(ProjectileThrowAction.kProjectilePrefab, 60, 1);
            AnimatedPrefab(LobProjectileAction.kProjectilePrefab, 20, 1);
            AnimatedPrefab(SpitProjectileAction.kProjectilePrefab, 12, 1);
            AnimatedPrefab(SpitProjectileAction.kImpactPrefab, 4, 1);
            for (int i = 0; i < 3; ++i)
                AnimatedPrefab(TripleProjectileAction.kProjectilePrefabs[i], 45 + 15 * i, 1);
            GameObject struggle = Make(BiteHoldAction.kStrugglePrefab);
            struggle.SetActive(false);
            struggle.AddComponent<Animator>();
            pool.Preload(struggle, 1);
            var moves = new List<BattleAction>();
            foreach (System.Type move in kMoves)
            {
                var action = (BattleAction)Make(move.Name).AddComponent(move);
                var bite = action as BiteHoldAction;
                if (bite)
                    bite.hitFrames.Add(60);
                moves.Add(action);
            }
            Step(10);
            controller.StartCoroutine(Turn(moves, enemy, spitter));
            Step(1200);
            Assert.AreEqual(0, BattleAction.running.Count, "the warm-up turn has ended");
            int before = Objects();
            controller.StartCoroutine(Turn(moves, enemy, spitter));
            Step(1200);
            Assert.AreEqual(0, BattleAction.running.Count, "the second turn has ended");
            Assert.AreEqual(before, Objects());
            Assert.Less(hero.stats.values.currentHP, 1000);
        }
    }
}
