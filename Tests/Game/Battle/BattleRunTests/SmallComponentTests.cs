using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

namespace NorvoTests
{
    [TestFixture]
    public class SmallComponentTests : BattleFixture
    {
        [Test]
        public void TestTheMarkerBobsSixUnitsEveryPointSixSecondsOnlyAfterFalseThenTrue()
        {
            GameObject root = Make("Marker");
            GameObject look = Make("Look", root.transform);
            look.AddComponent<MeshFilter>();
            look.AddComponent("MeshRenderer");
            SelectionMarker marker = root.AddComponent<SelectionMarker>();
            marker.sprite = sp2dSprite.AddComponent<sp2dSprite>(look, null, 0);
            marker.SetActive(true);
            Step(3);
            Assert.IsFalse(marker.IsBobbing());
            Assert.AreEqual(0f, look.transform.localPosition.y);
            marker.SetActive(false);
            Assert.IsFalse(marker.IsActive());
            marker.SetActive(true);
            Step(6); // 0.3 s: up
            Assert.AreEqual(6f, look.transform.localPosition.y, 0.01f);
            Step(6); // 0.6 s: back
            Assert.AreEqual(0f, look.transform.localPosition.y, 0.01f);
            marker.SetActive(false);
            Step(3);
            Assert.AreEqual(Vector3.zero, look.transform.localPosition);
            // Every later switch bobs the same way, with the one tweener the marker keeps; one killed by
            // someone else is made again.
            for (int round = 0; round < 2; ++round)
            {
                marker.SetActive(true);
                Step(6);
                Assert.AreEqual(6f, look.transform.localPosition.y, 0.01f, "round " + round);
                Assert.AreEqual(1, Lerpwork.GetTweenersByTarget(look.transform, false).Count);
                Lerpwork.Kill(look.transform);
                marker.SetActive(false);
                Assert.AreEqual(Vector3.zero, look.transform.localPosition);
            }
        }

        [TestCase(1, 1)] // 0.5 rounds to 0, raised to the least 1
        [TestCase(5, 2)] // 2.5 to the even 2
        [TestCase(7, 4)] // 3.5 to the even 4
        public void TestReflectedDamage(int damage, int reflected)
        {
            BattleCharacter thorny = MakeEnemy("Thorny", 50);
            thorny.gameObject.AddComponent<DamageReflector>();
            BattleCharacter attacker = MakeEnemy("Attacker", 50);
            Ability strike = AbilityFor(null, "Strike");
            thorny.ReceiveAttack(new DamageResult(damage, false), new List<BattleCharacter> {attacker}, strike, false);
            Assert.AreEqual(50 - reflected, attacker.stats.values.currentHP);
            Assert.AreEqual(50 - damage, thorny.stats.values.currentHP);
        }

        [Test]
        public void TestNoReflectionWithoutASourceOrFromAnExemptAction()
        {
            BattleCharacter thorny = MakeEnemy("Thorny", 50);
            thorny.gameObject.AddComponent<DamageReflector>();
            BattleCharacter attacker = MakeEnemy("Attacker", 50);
            Ability exempt = AbilityFor(null, "Exempt");
            exempt.counterExempt = 1;
            var attackers = new List<BattleCharacter> {attacker};
            thorny.ReceiveAttack(new DamageResult(6, false), attackers, null, false);
            thorny.ReceiveAttack(new DamageResult(6, false), attackers, exempt, false);
            Assert.AreEqual(50, attacker.stats.values.currentHP);
        }

        [Test]
        public void TestFlippingTwiceNegatesTheDepthsOnce()
        {
            GameObject root = Make("Effect");
            FlippableEffect effect = root.AddComponent<FlippableEffect>();
            GameObject particles = Make("Particles", root.transform);
            particles.transform.localPosition = new Vector3(1f, 2f, 3f);
            effect.particles = particles.transform;
            effect.SetFlipped(true);
            effect.SetFlipped(true);
            Assert.AreEqual(-3f, particles.transform.localPosition.z);
            Assert.AreEqual(180f, root.transform.localEulerAngles.y, 0.01f);
            effect.SetFlipped(false);
            Assert.AreEqual(3f, particles.transform.localPosition.z);
        }

        [Test]
        public void TestTheOffsetFlipperPutsTheRigOnItsSide()
        {
            GameObject root = Make("Character");
            root.SetActive(false);
            GameObject rig = Make("Rig", root.transform);
            rig.AddComponent<CharacterAnimation>();
            OffsetFacingFlipper flipper = root.AddComponent<OffsetFacingFlipper>();
            root.SetActive(true);
            Assert.AreEqual(-89f, rig.transform.localPosition.x);
            flipper.SetFlipped(true);
            Assert.AreEqual(new Vector3(89f, -10f, 0f), rig.transform.localPosition);
            root.SetActive(false);
            root.SetActive(true);
            Assert.IsFalse(flipper.IsFlipped());
            Assert.AreEqual(-89f, rig.transform.localPosition.x);
        }

        [Test]
        public void TestTheTwinSpriteResetPutsTheSpritesBack()
        {
            GameObject root = Make("Twin");
            root.SetActive(false);
            TwinSpriteEffect twin = root.AddComponent<TwinSpriteEffect>();
            GameObject a = Make("A", root.transform);
            a.AddComponent<MeshFilter>();
            a.AddComponent("MeshRenderer");
            a.transform.localPosition = new Vector3(4f, 0f, 0f);
            twin.spriteA = sp2dSprite.AddComponent<sp2dSprite>(a, null, 0);
            twin.extraA = Make("Extra", root.transform);
            root.SetActive(true);
            a.transform.localPosition = Vector3.zero;
            twin.spriteA.SetColor(Color.red);
            twin.Reset();
            Assert.AreEqual(new Vector3(4f, 0f, 0f), a.transform.localPosition);
            Assert.AreEqual(Color.white, twin.spriteA.color);
            Assert.IsFalse(twin.extraA.activeSelf);
        }
    }
}
