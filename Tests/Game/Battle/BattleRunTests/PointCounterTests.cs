using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    [TestFixture]
    public class PointCounterTests : BattleFixture
    {
        PointCounter counter;

        [SetUp]
        public void MakeCounter()
        {
            GameObject root = Make("Points");
            root.SetActive(false);
            counter = root.AddComponent<PointCounter>();
            counter.countText = Make("Count", root.transform).AddComponent<sp2dTextMesh>();
            counter.colourText = counter.countText;
            counter.popupText = Make("Badge", root.transform).AddComponent<sp2dTextMesh>();
            counter.popupText.gameObject.SetActive(false);
            root.SetActive(true);
        }

        bool BadgeShown() { return counter.popupText.gameObject.activeSelf; }

        // Every new number shown from now until the count-up ends.
        List<int> CountUntilDone(int maxFrames)
        {
            var shown = new List<int>();
            int last = counter.GetShownNumber();
            for (int i = 0; i < maxFrames && counter.IsCounting(); ++i)
            {
                Step(1);
                if (counter.GetShownNumber() != last)
                    shown.Add(last = counter.GetShownNumber());
            }
            return shown;
        }

        [Test]
        public void TestAddedPointsShowInTheBadgeAndCountInAQuarterSecondApart()
        {
            counter.SetPoints(0);
            counter.AddPoints(5);
            Assert.IsTrue(BadgeShown());
            Assert.AreEqual("5", counter.popupText.GetText());
            Step(9); // 0.45 s: the badge alone
            Assert.AreEqual(0, counter.GetShownNumber());
            Step(1);
            Assert.AreEqual(1, counter.GetShownNumber(), "the first point after 0.5 s");
            Assert.AreEqual("4", counter.popupText.GetText(), "the badge shows what is still to count");
            Step(5);
            Assert.AreEqual(2, counter.GetShownNumber(), "0.25 s a point");
            CollectionAssert.AreEqual(new[] {3, 4, 5}, CountUntilDone(40));
            Assert.IsFalse(BadgeShown());
            Assert.AreEqual(Color.white, counter.GetShownColour());
        }

        // Gain after gain: each count shows its badge and counts every point of its own.
        [Test]
        public void TestEveryGainCountsWholeAfterTheLastOneEnded()
        {
            counter.SetPoints(0);
            int[] gains = {2, 3, 1};
            int total = 0;
            var expected = new List<int>();
            foreach (int gain in gains)
            {
                expected.Clear();
                for (int i = 1; i <= gain; ++i)
                    expected.Add(total + i);
                total += gain;
                counter.AddPoints(gain);
                Assert.IsTrue(BadgeShown(), "gain " + gain);
                Assert.AreEqual(gain.ToString(), counter.popupText.GetText());
                CollectionAssert.AreEqual(expected, CountUntilDone(60), "gain " + gain);
                Assert.IsFalse(BadgeShown(), "gain " + gain + ": the badge hid");
            }
        }

        [Test]
        public void TestCountingToTheMaximumTurnsGoldAndHoldsTheFullStateWithPointsLeft()
        {
            counter.SetPoints(7);
            counter.AddPoints(5);
            Step(10 + 5 * 2);
            Assert.AreEqual(9, counter.GetShownNumber());
            Assert.AreEqual(PointCounter.fullColour, counter.GetShownColour());
            Assert.AreEqual("3", counter.popupText.GetText());
            Step(28); // 1.5 s of the full state less a frame
            Assert.IsTrue(BadgeShown());
            Step(3);
            Assert.IsFalse(BadgeShown());
            Assert.IsFalse(counter.IsCounting());
        }

        [TestCase(2, 0)]
        [TestCase(3, 1)]
        [TestCase(4, 1)]
        [TestCase(5, 2)]
        public void TestOneGainSoundByTheSizeOfTheGain(int gain, int expected)
        {
            Make("Sound Manager").AddComponent<Flow.SoundManager>();
            var clips = new List<AudioClip>();
            foreach (string clipName in new[] {"Small", "Medium", "Large"})
                clips.Add(AudioClip.Create(clipName, 441000, 1, 44100, false, false)); // ten silent seconds
            counter.smallGainSound = clips[0];
            counter.mediumGainSound = clips[1];
            counter.largeGainSound = clips[2];
            counter.SetPoints(0);
            counter.AddPoints(gain);
            CountUntilDone(80);
            var played = new int[3];
            foreach (AudioSource source in Object.FindObjectsOfType<AudioSource>())
                if (source.clip && source.isPlaying)
                    ++played[clips.IndexOf(source.clip)];
            for (int i = 0; i < 3; ++i)
                Assert.AreEqual(i == expected ? 1 : 0, played[i], clips[i].name);
            foreach (AudioClip clip in clips)
                Object.DestroyImmediate(clip);
        }

        [Test]
        public void TestPointsAddedMidCountJumpToTheOldTargetFirst()
        {
            counter.SetPoints(0);
            counter.AddPoints(3);
            Step(11);
            Assert.AreEqual(1, counter.GetShownNumber());
            counter.AddPoints(2);
            Assert.AreEqual(3, counter.GetShownNumber(), "settled on the first target");
            Assert.AreEqual("2", counter.popupText.GetText());
            CollectionAssert.AreEqual(new[] {4, 5}, CountUntilDone(60));
        }

        [Test]
        public void TestSetPointsMidCountSettlesAndHidesTheBadge()
        {
            counter.SetPoints(0);
            counter.AddPoints(4);
            Step(11);
            counter.SetPoints(2);
            Assert.AreEqual(2, counter.GetShownNumber());
            Assert.IsFalse(BadgeShown());
            Assert.IsFalse(counter.IsCounting());
        }

        [Test]
        public void TestALowerMaximumClampsTargetAndDisplayInTheFullColour()
        {
            counter.SetPoints(7);
            counter.SetMaxPoints(5);
            Assert.AreEqual(5, counter.GetShownNumber());
            Assert.AreEqual(5, counter.GetTargetPoints());
            Assert.AreEqual(PointCounter.fullColour, counter.GetShownColour());
            counter.SetPoints(2);
            counter.SetMaxPoints(5);
            Assert.AreEqual(2, counter.GetShownNumber(), "the same maximum changes nothing");
        }

        [Test]
        public void TestFlashGrowsTheSpriteTwiceAndEndsAtItsOwnScale()
        {
            GameObject sprite = Make("Flash");
            sprite.AddComponent<MeshFilter>();
            sprite.AddComponent("MeshRenderer");
            counter.flashSprite = sp2dSprite.AddComponent<sp2dSprite>(sprite, null, 0);
            counter.Flash(2);
            Step(4);
            Assert.AreEqual(2.5f, counter.flashSprite.scale.x, 0.01f, "grown after 0.2 s");
            Step(11);
            Assert.IsTrue(counter.IsFlashing(), "0.8 s in all");
            Step(2);
            Assert.IsFalse(counter.IsFlashing());
            Assert.AreEqual(1f, counter.flashSprite.scale.x, 0.001f);
        }

        [Test]
        public void TestOnlyOtherMembersMoveTheFace()
        {
            var explorer = Make("Explorer").AddComponent<ExplorationManager>();
            List<PlayerCharacter> party = MakeParty(2);
            explorer.party = party;
            GameObject root = Make("Companion Points");
            root.SetActive(false);
            var watched = root.AddComponent<PointCounter>();
            watched.SetCompanion(party[0]);
            root.SetActive(true);
            Step(1);
            party[0].GetCombatant().TakeDamage(new DamageResult(3, false), false);
            Step(1);
            Assert.AreEqual(PointCounter.FaceNames[0], watched.GetShownFaceName(), "the companion's own hit");
            party[1].GetCombatant().TakeDamage(new DamageResult(3, false), false);
            Assert.AreEqual(PointCounter.FaceNames[2], watched.GetShownFaceName());
            Step(21);
            Assert.AreEqual(PointCounter.FaceNames[0], watched.GetShownFaceName(), "back after 1 s");
        }

        // Each reaction holds the face its own second: one started while another waits is not ended by the
        // earlier one's wait, and one started after the last has ended shows and ends as the first did.
        [Test]
        public void TestAReactionStartedWhileAnotherWaitsHoldsTheFaceItsOwnSecond()
        {
            var explorer = Make("Explorer").AddComponent<ExplorationManager>();
            List<PlayerCharacter> party = MakeParty(2);
            explorer.party = party;
            GameObject root = Make("Companion Points");
            root.SetActive(false);
            var watched = root.AddComponent<PointCounter>();
            watched.SetCompanion(party[0]);
            root.SetActive(true);
            Step(1);
            BattleCharacter struck = party[1].GetCombatant();
            struck.TakeDamage(new DamageResult(1, false), false);
            Step(10);
            struck.TakeDamage(new DamageResult(1, false), false);
            Step(15);
            Assert.AreEqual(PointCounter.FaceNames[2], watched.GetShownFaceName(), "1.25 s after the first blow");
            Step(10);
            Assert.AreEqual(PointCounter.FaceNames[0], watched.GetShownFaceName(), "1.25 s after the second blow");
            struck.TakeDamage(new DamageResult(1, false), false);
            Assert.AreEqual(PointCounter.FaceNames[2], watched.GetShownFaceName(), "a blow after the reactions ended");
            Step(15);
            Assert.AreEqual(PointCounter.FaceNames[2], watched.GetShownFaceName(), "0.75 s after it");
            Step(10);
            Assert.AreEqual(PointCounter.FaceNames[0], watched.GetShownFaceName(), "1.25 s after it");
        }
    }
}
