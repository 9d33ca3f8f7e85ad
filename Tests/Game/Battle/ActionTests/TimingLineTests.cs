using System;
using System.Collections.Generic;
using System.Reflection;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The defended strikes' too-early and too-late lines: every such move speaks over its own target when
    // that target can block, and a move without a hint target only counts the mistimed tap.
    [TestFixture]
    public class TimingLineTests : ActionFixture
    {
        BattleCharacter enemy, hero;

        [SetUp]
        public void MakeFighters()
        {
            enemy = MakeFighter("Enemy", true);
            hero = MakeFighter("Hero", false);
            hero.transform.position = new Vector3(-120f, 10f, 0f);
            PooledPrefab<DialogueBox>(DialogueBox.kPrefabName, 1);
        }

        static void CallHook(BattleAction action, string hook)
        {
            MethodInfo method = typeof(BattleAction).GetMethod(hook, BindingFlags.Instance | BindingFlags.NonPublic);
            method.Invoke(action, null);
        }

        // The pool holds one box: it is out while a line shows.
        bool BoxIsOut() { return pool.Spawn(DialogueBox.kPrefabName, true, Vector3.zero, false) == null; }

        [Test]
        public void TestEveryDefendedMoveSpeaksOverItsTargetOnEitherMistimedTap(
            [Values(typeof(StrikeAction), typeof(LeapStrikeAction), typeof(DashStrikeAction), typeof(ChromaShotAction),
                    typeof(ChromaChargeAction), typeof(StunShotAction), typeof(StunThrowAction), typeof(ShieldThrowAction),
                    typeof(GuardVolleyAction), typeof(GuardShotAction), typeof(LayeredThrowAction),
                    typeof(OrbThrowAction), typeof(TripleProjectileAction))] Type move,
            [Values("OnEarlyTap", "OnLateTap")] string hook)
        {
            hero.combatFlags.canBlock = true;
            var action = (BattleAction)Make(move.Name).AddComponent(move);
            action.Begin(enemy, new List<BattleCharacter> {hero}, controller, null);
            CallHook(action, hook);
            Assert.AreEqual(1, BattleAction.mistimedTapsInRow);
            Assert.IsTrue(BoxIsOut(), "the line shows");
        }

        [TestCase(true, true)]   // a move with no hint target
        [TestCase(false, false)] // a defended move on a target that cannot block
        public void TestNoLineWithoutAHintTargetThatCanBlock(bool plainMove, bool canBlock)
        {
            hero.combatFlags.canBlock = canBlock;
            BattleAction action = plainMove ? (BattleAction)BeginAction<BattleAction>(enemy, hero)
                                            : BeginAction<StrikeAction>(enemy, hero);
            CallHook(action, "OnLateTap");
            Assert.AreEqual(1, BattleAction.mistimedTapsInRow);
            Assert.IsFalse(BoxIsOut());
        }
    }
}
