using System.Collections;
using Battle;
using NUnit.Framework;

namespace NorvoTests
{
    // The common hurt reaction of a character with a hurt clip: blow after blow, each reaction plays the
    // clip from its start and ends with its completion, and a wait for a reaction ends once a newer one
    // takes its place.
    [TestFixture]
    public class HurtReactionTests : KindFixture
    {
        const int kHurtFrames = 6;

        class CountingCharacter : BattleCharacter
        {
            public int hurtDone;
            protected override void OnHurtDone() { ++hurtDone; }
        }

        CountingCharacter hero;

        [SetUp]
        public void MakeHero()
        {
            hero = MakeCharacter<CountingCharacter>("Hero");
            AddClip(hero.animation, hero.clipNames.idle, 4);
            AddClip(hero.animation, hero.clipNames.hurt, kHurtFrames);
        }

        [Test]
        public void EveryBlowPlaysTheWholeHurtClip()
        {
            int done = 0;
            for (int round = 0; round < 4; ++round)
            {
                hero.PlayHurtReaction();
                Assert.IsTrue(hero.IsSequenceRunning(), "round " + round + ": the reaction runs");
                Step(3);
                Assert.IsTrue(hero.IsSequenceRunning(), "round " + round + ": half the clip");
                if (round == 1)
                {
                    hero.PlayHurtReaction(); // a blow that cuts the last reaction short
                    Assert.AreEqual(++done, hero.hurtDone, "the cut reaction completed");
                    Step(kHurtFrames - 2);
                    Assert.IsTrue(hero.IsSequenceRunning(), "the newer reaction plays its own clip");
                }
                Step(kHurtFrames - 2);
                Assert.IsFalse(hero.IsSequenceRunning(), "round " + round + ": over after the clip");
                Assert.AreEqual(++done, hero.hurtDone, "round " + round);
            }
        }

        [Test]
        public void AWaitForAReactionEndsWhenNewerBlowsReplaceIt()
        {
            hero.PlayHurtReaction();
            Step(1);
            bool waited = false;
            controller.StartCoroutine(Then(hero.WaitForSequence(), () => waited = true));
            Assert.IsFalse(waited);
            hero.PlayHurtReaction();
            hero.PlayHurtReaction();
            Step(1);
            Assert.IsTrue(waited, "the reaction it waited for was replaced");
            Assert.IsTrue(hero.IsSequenceRunning());
            Step(kHurtFrames);
            Assert.IsFalse(hero.IsSequenceRunning());
            Assert.AreEqual(3, hero.hurtDone);
        }

        static IEnumerator Then(IEnumerator sequence, System.Action after)
        {
            while (sequence.MoveNext())
                yield return sequence.Current;
            after();
        }
    }
}
