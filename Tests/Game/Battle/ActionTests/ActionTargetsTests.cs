using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // A pooled action is begun again and again, and its callers reuse the lists they hand it.
    public class ActionTargetsTests : ActionFixture
    {
        [Test]
        public void TestAnActionHoldsTheTargetsOfItsLastBeginAlone()
        {
            BattleCharacter hero = MakeFighter("Hero", false);
            BattleCharacter slime = MakeFighter("Slime", true);
            BattleCharacter bat = MakeFighter("Bat", true);
            BattleAction action = Make("Strike").AddComponent<BattleAction>();
            var handed = new List<BattleCharacter> {slime, bat};
            action.Begin(hero, handed, controller, null);
            handed.Clear(); // the enemy turn clears its list before its next choice
            handed.Add(hero);
            CollectionAssert.AreEqual(new[] {slime, bat}, action.GetTargets(), "the caller's list reused");
            action.Finish();

            action.Begin(hero, new List<BattleCharacter> {bat}, controller, null);
            CollectionAssert.AreEqual(new[] {bat}, action.GetTargets(), "begun again from the pool");
            action.Finish();

            action.Begin(hero, action.GetTargets(), controller, null);
            CollectionAssert.AreEqual(new[] {bat}, action.GetTargets(), "its own targets handed back");
            action.Finish();

            action.Begin(null, null, controller, null);
            Assert.IsNull(action.GetTargets(), "a use without targets");
            action.Finish();
        }
    }
}
