using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;

namespace NorvoTests
{
    // The tap-charged burst, the escape and the heal.
    [TestFixture]
    public class PartyAbilityTests : ActionFixture
    {
        BattleCharacter member, enemy;

        [SetUp]
        public void MakeFighters()
        {
            member = MakeFighter("Member", false);
            AddClip(member.animation, "Idle", 10);
            enemy = MakeFighter("Enemy", true, 1000);
        }

        [Test]
        public void TestTwelveTapsSendTheBurstOnToFrame163AndLaterTapsChangeNothing()
        {
            CharacterAnimation clip = AddClip(member.animation, TapBurstAction.kBurstClip, 200);
            var burst = Make("Burst").AddComponent<TapBurstAction>();
            burst.minTaps = 12;
            burst.maxTaps = 13;
            burst.Begin(member, new List<BattleCharacter> {enemy}, controller, null);
            Assert.AreEqual(12, burst.GetTapsLeft(), "drawn at Begin");
            Step(5);
            Play(burst);
            Step(30);
            for (int tap = 1; tap <= 11; ++tap)
                Tap();
            Assert.Less(clip.currentFrame, 163);
            Assert.IsFalse(burst.IsReleased());
            Tap();
            Assert.IsTrue(burst.IsReleased());
            Assert.GreaterOrEqual(clip.currentFrame, 163, "the twelfth tap sends the clip on");
            int frame = clip.currentFrame;
            Tap();
            Tap();
            Assert.AreEqual(0, burst.GetTapsLeft());
            Assert.AreEqual(frame + 2, clip.currentFrame, "further taps change nothing");
            Step(30);
            Assert.Less(enemy.stats.values.currentHP, 1000, "struck at the hit frame");
        }

        [Test]
        public void TestBurstWithoutItsClipSaysSoAndEnds()
        {
            var burst = BeginAction<TapBurstAction>(member, enemy);
            LogCapture.Start();
            Play(burst);
            Step(2);
            string log = LogCapture.Stop();
            Assert.AreEqual(1, ErrorLines(log), log);
            StringAssert.Contains(TapBurstAction.kBurstClip, log);
        }

        [TestCase(0, 0.5f)]
        [TestCase(1, 0.75f)]
        [TestCase(2, 0.75f)]
        public void TestEscapeSucceedsAtItsChance(int level, float chance)
        {
            var ability = ScriptableObject.CreateInstance<Ability>();
            for (int tier = 1; tier <= level; ++tier)
            {
                var upgrade = new AbilityUpgrade {tier = tier};
                ability.upgrades.Add(upgrade);
                member.AddAbilityUpgrade(ability, upgrade);
            }
            const int runs = 400;
            int escaped = 0;
            var escape = Make("Escape").AddComponent<EscapeAbility>();
            for (int run = 0; run < runs; ++run)
            {
                escape.Begin(member, new List<BattleCharacter>(), controller, ability);
                Play(escape);
                Frames.Run(3, 0.6f);
                if (escape.Escaped())
                    ++escaped;
                escape.Finish();
            }
            Assert.AreEqual(chance, escaped / (float)runs, 0.06f);
        }

        [Test]
        public void TestRestoreHealsAtItsFrameAndNeverRepeatsAVoice()
        {
            AddClip(member.animation, RestoreAbility.kCastClip, 40);
            var ability = ScriptableObject.CreateInstance<Ability>();
            var upgrade = new AbilityUpgrade {tier = 1, intBonus = 5};
            ability.upgrades.Add(upgrade);
            member.AddAbilityUpgrade(ability, upgrade);
            BattleCharacter ally = MakeFighter("Ally", false);
            ally.stats.values.currentHP = 50;
            var restore = Make("Restore").AddComponent<RestoreAbility>();
            restore.Begin(member, new List<BattleCharacter> {ally}, controller, ability);
            Play(restore);
            Step(25);
            Assert.AreEqual(50, ally.stats.values.currentHP, "not before frame 30");
            Step(10);
            Assert.AreEqual(65, ally.stats.values.currentHP, "10 and the bonus of 5");

            var voices = new List<AudioClip>();
            foreach (string voice in new[] {"A", "B", "C"})
            {
                AudioClip clip = AudioClip.Create(voice, 10, 1, 8000, false, false);
                voices.Add(clip);
            }
            string last = null;
            for (int pick = 0; pick < 50; ++pick)
            {
                string name = RestoreAbility.PickVoice(voices).name;
                Assert.AreNotEqual(last, name, "pick " + pick);
                last = name;
            }
            Assert.IsNull(RestoreAbility.PickVoice(new List<AudioClip>()));
        }
    }
}
