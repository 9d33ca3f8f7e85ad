using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

namespace NorvoTests
{
    // The three-part boss's rally and the colour shifter's choice of colour.
    [TestFixture]
    public class RoutineTests : ActionFixture
    {
        TriadBC triad;

        LayeredBC MakePart(string name)
        {
            LayeredBC part = BuildCharacter<LayeredBC>(name, true, 30);
            part.owner = triad;
            part.overlay = Make(name + " Overlay", part.transform).AddComponent<TintableAnimationController>();
            part.flickerSprite = Make(name + " Flicker", part.transform).AddComponent<sp2dSprite>();
            part.spinObject = Make(name + " Spin", part.transform).transform;
            part.chargeAnchor = part.transform;
            AddClip(part.animation, "Idle", 10);
            AddClip(part.animation, KindClips.kPartRevive, 10);
            return part;
        }

        [SetUp]
        public void MakeTriad()
        {
            triad = BuildCharacter<TriadBC>("Triad", true, 60);
            AddClip(triad.animation, "Idle", 10);
            AddClip(triad.animation, TriadRallyAction.kRallyClip, 10);
            triad.partA = MakePart("A");
            triad.partB = MakePart("B");
            triad.partC = MakePart("C");
        }

        // Countdowns before the run, -1 for a living part; the part that comes back, null for none.
        [TestCase(1, -1, 3, "A", TestName = "A and C fallen at 1 and 3: A comes back")]
        [TestCase(4, 3, 2, "C", TestName = "all fallen: the lowest countdown comes back at once")]
        [TestCase(-1, -1, -1, null, TestName = "none fallen: nothing")]
        [TestCase(1, 1, -1, "A", TestName = "a tie at 0: the first in parts")]
        [TestCase(3, -1, 2, null, TestName = "no countdown ran out: nothing")]
        public void TestRallyBringsBackOneFallenPart(int a, int b, int c, string back)
        {
            var countdowns = new[] {a, b, c};
            var parts = new[] {triad.partA, triad.partB, triad.partC};
            for (int i = 0; i < 3; ++i)
                if (countdowns[i] >= 0)
                {
                    parts[i].stats.values.currentHP = 0;
                    parts[i].countdown = countdowns[i];
                }
            var rally = BeginAction<TriadRallyAction>(triad);
            var revived = new List<string>();
            foreach (LayeredBC part in parts)
            {
                LayeredBC p = part;
                p.animation.ClipStarted += started => {
                    if (started.CurrentClip != null && started.CurrentClip.name == KindClips.kPartRevive)
                        revived.Add(p.name);
                };
            }
            Play(rally);
            Step(40);
            if (back == null)
            {
                Assert.IsNull(rally.GetChosen());
                Assert.AreEqual("Idle", triad.animation.CurrentClip.name, "no rally clip");
                return;
            }
            Assert.AreEqual(back, rally.GetChosen().name);
            CollectionAssert.AreEquivalent(new[] {"A", "B", "C"}, revived, "every part plays the revive clip");
            Assert.AreEqual(rally.GetChosen().stats.values.maxHP, rally.GetChosen().stats.values.currentHP);
            Assert.AreSame(rally.GetChosen(), controller.FindEnemy(back), "back among the enemies");
            for (int i = 0; i < 3; ++i)
                if (parts[i] != rally.GetChosen() && countdowns[i] >= 0)
                    Assert.AreEqual(System.Math.Max(0, countdowns[i] - 1), parts[i].GetCountdown(), "ticked, still down");
        }

        // Colours 4, 2, 1, 3, 5: a draw of the user's own colour moves on, wrapping at the end.
        [TestCase(CharacterColor.Purple, 4, CharacterColor.Yellow)]
        [TestCase(CharacterColor.Yellow, 0, CharacterColor.Blue)]
        [TestCase(CharacterColor.Red, 0, CharacterColor.Yellow)]
        public void TestShiftNeverKeepsTheColour(CharacterColor current, int draw, CharacterColor shifted)
        {
            var shift = Make("Shift").AddComponent<ChromaShiftAction>();
            Assert.AreEqual(shifted, shift.PickColor(current, draw));
        }
    }
}
