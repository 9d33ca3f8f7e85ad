using Battle;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;

namespace NorvoTests
{
    [TestFixture]
    public class IdleChoiceTests : CharacterFixture
    {
        BattleCharacter hero;

        [SetUp]
        public void MakeHeroWithIdleClips()
        {
            hero = MakeCharacter("Hero");
            hero.clipNames.impairedIdle = "Dazed";
            foreach (string clip in new[] {"Idle", "BattleIdle", "Dazed", "WeakIdle"})
            {
                GameObject clipObject = Make(clip, hero.animation.transform);
                hero.animation.AddClip(clipObject.AddComponent<CharacterAnimation>());
            }
            hero.animation.BuildClipTable();
        }

        string DefaultClip() { return hero.animation.DefaultClip.name; }

        [Test]
        public void OutsideTheStanceTheIdleStaysButTheLowHealthPulseRuns()
        {
            hero.stats.SetHP(20);
            hero.RefreshIdle();
            Assert.AreEqual("Idle", DefaultClip());
            Assert.IsTrue(hero.IsLowHealthPulseRunning());
        }

        [Test]
        public void InTheStanceImpairmentComesBeforeLowHealth()
        {
            hero.EnterBattleStance();
            Assert.IsTrue(hero.inBattleStance);
            Assert.AreEqual("BattleIdle", DefaultClip());
            hero.stats.SetHP(25);
            hero.RefreshIdle();
            Assert.AreEqual("WeakIdle", DefaultClip(), "a quarter counts as low");
            hero.combatFlags.impaired = true;
            hero.RefreshIdle();
            Assert.AreEqual("Dazed", DefaultClip());
            hero.LeaveBattleStance();
            Assert.AreEqual("Idle", DefaultClip());
            Assert.IsFalse(hero.inBattleStance);
        }
    }
}
