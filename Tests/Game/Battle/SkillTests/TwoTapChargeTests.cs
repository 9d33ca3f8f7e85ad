using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The two-tap charge with cursors that stand still where they are placed, so that what each catches
    // is known; characters' 40 x 60 boxes are centred on their positions.
    [TestFixture]
    public class TwoTapChargeTests : GradedSkillFixture
    {
        [TestCase(50f, 0f, 35f, true)]  // the vertical half-axis is 50 x 42 / 59 = 35.6
        [TestCase(50f, 0f, 36f, false)]
        [TestCase(50f, 50f, 0f, true)]
        [TestCase(50f, -51f, 0f, false)]
        [TestCase(75f, 0f, -53f, true)] // 53.4
        [TestCase(75f, 0f, 54f, false)]
        public void TestTheShockwaveReachesAnEllipse(float radius, float x, float y, bool reached)
        {
            Vector3 centre = new Vector3(10, 20, 0);
            Assert.AreEqual(reached, TwoTapChargeAction.InBlast(centre, centre + new Vector3(x, y, 0), radius, 59f));
        }

        [TestCase(0, 50f)]
        [TestCase(1, 75f)]
        public void TestAnUpgradedChargeBlastsWiderAtBegin(int tiers, float radius)
        {
            Ability ability = ScriptableObject.CreateInstance<Ability>();
            for (int i = 0; i < tiers; ++i)
            {
                var upgrade = new AbilityUpgrade { tier = i + 1 };
                ability.upgrades.Add(upgrade);
                hero.AddAbilityUpgrade(ability, upgrade);
            }
            TwoTapChargeAction action = Make("Charge").AddComponent<TwoTapChargeAction>();
            action.Begin(hero, new List<BattleCharacter>(), controller, ability);
            Assert.AreEqual(radius, action.blastRadius);
            Object.DestroyImmediate(ability);
        }

        void PoolCursorsAndBombs()
        {
            GameObject cursor = Make(TwoTapChargeAction.kCursorPrefab);
            cursor.SetActive(false);
            TargetCursor roving = cursor.AddComponent<TargetCursor>();
            roving.mover = Make("Mover", cursor.transform).transform;
            roving.amplitudeX = roving.amplitudeY = 0f;
            pool.Preload(cursor, 2);
            Pooled(TwoTapChargeAction.kBombPrefabA, 1);
            Pooled(TwoTapChargeAction.kBombPrefabB, 1);
        }

        [Test]
        public void TestTheCaughtEnemyTakesTheImpactsAndNoShockwaveOfItsCursor()
        {
            PoolCursorsAndBombs();
            // Both cursors stop at (-80, -26), 120 in front of the hero and a little down, over the first enemy.
            BattleCharacter caught = Enemy("Caught", -80f, -26f);
            BattleCharacter near = Enemy("Near", -45f, -26f);
            BattleCharacter posed = Enemy("Posed", -120f, -26f);
            posed.combatFlags.modeB = true; // not a target, so its pose keeps it out
            BattleCharacter far = Enemy("Far", 100f, -26f);
            var struck = new List<string>();
            foreach (BattleCharacter c in new[] { caught, near, posed, far })
            {
                controller.AddEnemy(c);
                BattleCharacter each = c;
                c.AttackReceived += (amount, blocked, attackers, source) => struck.Add(each.name);
            }
            TwoTapChargeAction action = Begin<TwoTapChargeAction>(caught, near);
            Run(action);
            Step(2);
            Tap();
            Step(8);
            Assert.AreEqual(caught, action.cursorA.GetTarget());
            Tap();
            Step(80);
            Assert.IsTrue(done);
            // Two impacts on the caught enemy and the other bomb's shockwave; the near one in both.
            struck.Sort();
            CollectionAssert.AreEqual(new[] { "Caught", "Caught", "Near", "Near" }, struck);
        }

        [Test]
        public void TestTheOtherBombsShockwaveStrikesWhatThisCursorCaught()
        {
            BattleCharacter a = Enemy("A", 0f);
            BattleCharacter b = Enemy("B", 20f);
            var struck = new List<string>();
            foreach (BattleCharacter c in new[] { a, b })
            {
                controller.AddEnemy(c);
                BattleCharacter each = c;
                c.AttackReceived += (amount, blocked, attackers, source) => struck.Add(each.name);
            }
            TwoTapChargeAction action = Begin<TwoTapChargeAction>(a, b);
            action.OnArrival(null, a);
            action.OnArrival(null, b);
            CollectionAssert.AreEqual(new[] { "A", "B" }, struck, "the impacts");
            Step(20);
            struck.Sort();
            CollectionAssert.AreEqual(new[] { "A", "A", "B", "B" }, struck);
        }

        [Test]
        public void TestACursorOverNobodyStillSetsOffItsShockwave()
        {
            PoolCursorsAndBombs();
            BattleCharacter near = Enemy("Near", -45f, -26f); // 35 units beside the cursors' point
            controller.AddEnemy(near);
            int strikes = 0;
            near.AttackReceived += (amount, blocked, attackers, source) => ++strikes;
            TwoTapChargeAction action = Begin<TwoTapChargeAction>(near);
            Run(action);
            Step(2);
            Tap();
            Step(8);
            Tap();
            Step(80);
            Assert.IsTrue(done);
            Assert.AreEqual(2, strikes, "one shockwave a bomb");
        }
    }
}
