using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class HitAndHealTests : CharacterFixture
    {
        BattleCharacter hero;
        AudioClip hurt, weak;

        [SetUp]
        public void MakeHero()
        {
            hero = MakeCharacter("Hero");
            hurt = NewClip("Hurt");
            weak = NewClip("Weak");
            hero.sounds.hurtSounds.Add(hurt);
            hero.sounds.lowHealthSounds.Add(weak);
        }

        // Hits far enough apart that the audio manager's repeat guard never holds a sound back.
        void Hit(int amount, bool blocked = false)
        {
            hero.TakeDamage(new DamageResult(amount, false), blocked);
            Frames.Run(5, 0.05f);
        }

        [TestCase(30, 10, 1)]
        [TestCase(20, 10, 0)]
        [TestCase(25, 5, 0)]
        [TestCase(26, 1, 1)]
        [TestCase(27, 1, 0)]
        public void TheLowHealthSoundPlaysOnTheHitThatCrossesAQuarter(int hp, int damage, int expected)
        {
            hero.stats.SetHP(hp);
            Hit(damage);
            Assert.AreEqual(expected, SourcesPlaying(weak));
        }

        [Test]
        public void TheLowHealthSoundPlaysOnceOverTwoHits()
        {
            hero.stats.SetHP(30);
            Hit(10);
            Hit(10);
            Assert.AreEqual(10, hero.stats.values.currentHP);
            Assert.AreEqual(1, SourcesPlaying(weak));
        }

        [Test]
        public void ABlockedHitPlaysNoHurtSoundButFlashesAndMayPlayTheLowHealthSound()
        {
            hero.stats.SetHP(30);
            hero.TakeDamage(new DamageResult(10, false), true);
            Assert.IsTrue(hero.IsFlashing());
            Assert.AreEqual(Color.white, hero.animation.overlayColor);
            Frames.Run(1);
            Assert.AreEqual(0, SourcesPlaying(hurt));
            Assert.AreEqual(1, SourcesPlaying(weak));
            Hit(1);
            Assert.AreEqual(1, SourcesPlaying(hurt), "an unblocked hit");
        }

        [Test]
        public void DamageEventsCarryTheAmountAndTheBlock()
        {
            var seen = new List<string>();
            hero.DamageTaking += (damage, blocked) => seen.Add("taking " + damage.amount + " " + blocked);
            hero.DamageTaken += (amount, blocked) => seen.Add("taken " + amount + " " + blocked);
            hero.TakeDamage(new DamageResult(7, true), true);
            CollectionAssert.AreEqual(new[] {"taking 7 True", "taken 7 True"}, seen);
            Assert.AreEqual(93, hero.stats.values.currentHP);
        }

        [Test]
        public void HealingAllAtFullHealsNothingAndStillRaises()
        {
            var healed = new List<int>();
            hero.Healed += healed.Add;
            hero.Heal(-1);
            hero.stats.SetHP(90);
            hero.Heal(25);
            CollectionAssert.AreEqual(new[] {0, 25}, healed, "the asked amount, whatever the clamp keeps");
            Assert.AreEqual(100, hero.stats.values.currentHP);
        }

        [Test]
        public void EachAttackerHearsOfTheHitInListOrderAfterAttackReceived()
        {
            BattleCharacter first = MakeCharacter("First", true), second = MakeCharacter("Second", true);
            var seen = new List<string>();
            hero.AttackReceiving += (damage, blocked, attackers, action) => seen.Add("receiving");
            hero.AttackReceived += (amount, blocked, attackers, action) => seen.Add("received " + amount);
            foreach (BattleCharacter attacker in new[] {first, second})
            {
                string who = attacker.name;
                attacker.DamageDealt += (amount, critical) => seen.Add(who + " dealt " + amount + " " + critical);
                attacker.TargetHit += (amount, critical, target) => seen.Add(who + " hit " + target.name);
            }
            hero.ReceiveAttack(new DamageResult(4, true), new List<BattleCharacter> {first, second}, null, false);
            CollectionAssert.AreEqual(new[] {"receiving", "received 4", "First dealt 4 True", "First hit Hero",
                                             "Second dealt 4 True", "Second hit Hero"},
                                      seen);
        }

        [Test]
        public void TargetabilitySwitchesTheTapTargetAndItsCollider()
        {
            GameObject tap = Make("Tap", hero.transform);
            BoxCollider2D tapCollider = tap.AddComponent<BoxCollider2D>();
            hero.tapTarget = tap.AddComponent<BattleCompanionBehaviour>();
            hero.SetTargetable(false);
            hero.tapTarget.enabled = true;
            hero.SetTargetable(false);
            Assert.IsTrue(hero.tapTarget.enabled, "a second false changes nothing");
            Assert.IsFalse(tapCollider.enabled);
            hero.SetTargetable(true);
            Assert.IsTrue(hero.tapTarget.enabled);
            Assert.IsTrue(tapCollider.enabled);
        }

        class BattleCompanionBehaviour : MonoBehaviour
        {
        }
    }
}
