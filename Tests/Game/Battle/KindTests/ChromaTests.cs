using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;

namespace NorvoTests
{
    [TestFixture]
    public class ChromaTests : KindFixture
    {
        const float kFine = 0.01f; // seconds per frame while a cycle is watched

        class RecordingPart : TimelineLayer
        {
            public readonly List<Color> colors = new List<Color>();
            public override void SetColor(Color color) { colors.Add(color); }
            public override void Show() {}
            public override void Hide() {}
            public override void ApplyFrame(int frame) {}
            public override void ApplyFrameChanges(int frame) {}
            public override void RestoreContent() {}
        }

        ChromaBC chroma;
        RecordingPart part;

        [SetUp]
        public void MakeChroma()
        {
            chroma = MakeCharacter<ChromaBC>("Chroma", true);
            part = Make("Chroma Part").AddComponent<RecordingPart>();
            chroma.colorParts.Add(part);
            chroma.SetColor(CharacterColor.Purple);
            part.colors.Clear();
        }

        static Color TableColor(CharacterColor c)
        {
            Color value;
            Assert.IsTrue(ChromaBC.TryTableColor(c, out value));
            return value;
        }

        static float Distance(Color a, Color b)
        {
            return Mathf.Abs(a.r - b.r) + Mathf.Abs(a.g - b.g) + Mathf.Abs(a.b - b.b);
        }

        // The table colours the recorded tints came closest to, in the order they were reached.
        List<Color> Visited()
        {
            var order = new List<KeyValuePair<int, Color>>();
            foreach (Color c in ChromaBC.ColorCycle())
            {
                int best = -1;
                float bestDistance = 0.05f;
                for (int i = 0; i < part.colors.Count; ++i)
                    if (Distance(part.colors[i], c) < bestDistance)
                    {
                        bestDistance = Distance(part.colors[i], c);
                        best = i;
                    }
                if (best >= 0)
                    order.Add(new KeyValuePair<int, Color>(best, c));
            }
            order.Sort((x, y) => x.Key.CompareTo(y.Key));
            return order.ConvertAll(entry => entry.Value);
        }

        [Test]
        public void AShiftToTheCurrentColourCyclesTheFiveOthersAndBack()
        {
            chroma.StartShiftTo(CharacterColor.Purple);
            Frames.Run(250, kFine);
            List<Color> expected = ChromaBC.ColorCycle();
            expected.RemoveAt(0); // Purple itself starts the table
            expected.Add(TableColor(CharacterColor.Purple));
            CollectionAssert.AreEqual(expected, Visited());
            Assert.Less(Distance(TableColor(CharacterColor.Purple), chroma.tint), 1e-4f);
            Assert.AreEqual(CharacterColor.Purple, chroma.color);
            Assert.IsFalse(chroma.IsSequenceRunning());
        }

        [Test]
        public void AShiftCutAfterTwoStepsJumpsToItsTarget()
        {
            chroma.StartShiftTo(CharacterColor.Green);
            Frames.Run(70, kFine); // a step lasts 46 frames of 1/30 s over 5, about 0.31 s
            Assert.AreEqual(CharacterColor.Purple, chroma.color, "the colour changes only at the end");
            chroma.PlayHurtReaction();
            Assert.AreEqual(CharacterColor.Green, chroma.color);
            Assert.Less(Distance(TableColor(CharacterColor.Green), chroma.tint), 1e-4f, "jumped to the end");
            Assert.Less(Distance(TableColor(CharacterColor.Green), part.colors[part.colors.Count - 1]), 1e-4f);
            Assert.Greater(Visited().Count, 1, "two steps had shown");
        }

        [Test]
        public void SettingTheSameTintTouchesNothing()
        {
            chroma.SetTint(TableColor(CharacterColor.Purple));
            CollectionAssert.IsEmpty(part.colors);
            chroma.SetTint(Color.black);
            CollectionAssert.AreEqual(new[] {Color.black}, part.colors);
        }

        [Test]
        public void ARandomShiftWithoutPickKeepsTheColour()
        {
            chroma.StartShiftRandom(false);
            Frames.Run(5, kFine);
            Assert.AreEqual(CharacterColor.Purple, chroma.color);
            CollectionAssert.IsEmpty(part.colors, "no cycle ran");
        }

        [Test]
        public void ARandomShiftWithoutItsClipEndsWhileTheIdleLoops()
        {
            CharacterAnimation idle = AddClip(chroma.animation, "Idle", 10);
            idle.loop = true;
            chroma.animation.Play("Idle", true, true, false);
            chroma.StartShiftRandom(true);
            Frames.Run(250, kFine);
            Assert.IsTrue(idle.IsPlaying, "the idle still loops");
            Assert.IsFalse(chroma.IsSequenceRunning(), "the shift waited on the looping idle");
        }

        [Test]
        public void AResetForgetsTheMinionsOfTheLastBattle()
        {
            chroma.minionSlots.Add(Make("Slot").transform);
            chroma.AddMinion(MakeCharacter<BattleCharacter>("Minion", true));
            Assert.AreEqual(1, chroma.GetMinionCount());
            chroma.ResetForBattle();
            Assert.AreEqual(0, chroma.GetMinionCount());
            CollectionAssert.IsEmpty(chroma.slotTable);
        }

        [Test]
        public void CollectedPartsAreTheMarkedOnesAndTakeTheTintAtOnce()
        {
            CompositeAnimation clip = Make("Chroma Clip").AddComponent<CompositeAnimation>();
            RecordingPart marked = Make(ChromaBC.kColorPartMarker + " Cape").AddComponent<RecordingPart>();
            RecordingPart plain = Make("Boot").AddComponent<RecordingPart>();
            clip.LayerObjects.Add(plain);
            clip.LayerObjects.Add(marked);
            chroma.animation.clips.Add(new CompClipEntry {animation = clip, name = "Shown"});
            chroma.CollectColorParts();
            CollectionAssert.AreEqual(new[] {marked}, chroma.colorParts);
            CollectionAssert.AreEqual(new[] {TableColor(CharacterColor.Purple)}, marked.colors, "the same tint, still applied");
            CollectionAssert.IsEmpty(plain.colors);
        }

        // Without a collection at the battle's set-up the parts would stay white whatever the prefab's colour.
        [Test]
        public void TheBattleResetTintsTheMarkedPartsInThePrefabColour()
        {
            CompositeAnimation clip = Make("Chroma Clip").AddComponent<CompositeAnimation>();
            RecordingPart marked = Make(ChromaBC.kColorPartMarker + " Shell").AddComponent<RecordingPart>();
            clip.LayerObjects.Add(marked);
            chroma.animation.clips.Add(new CompClipEntry {animation = clip, name = "Shown"});
            chroma.color = CharacterColor.Green;
            chroma.ResetForBattle();
            CollectionAssert.Contains(chroma.colorParts, marked);
            Assert.AreEqual(TableColor(CharacterColor.Green), marked.colors[marked.colors.Count - 1]);
        }

        // A kind fresh from the pool enters its battle before any reset, and a move's clip is built when it
        // first plays: its shell must still show the kind's own colour, not the white it is drawn in.
        [Test]
        public void AClipFirstShownInBattleTakesTheKindsOwnColourOnItsMarkedParts()
        {
            ChromaBC fresh = MakeCharacter<ChromaBC>("Fresh", true);
            fresh.color = CharacterColor.Red;
            Step(1);
            CharacterAnimation late = AddClip(fresh.animation, "Late", 10);
            RecordingPart marked = Make(ChromaBC.kColorPartMarker + " Shell").AddComponent<RecordingPart>();
            RecordingPart plain = Make("Leg").AddComponent<RecordingPart>();
            late.LayerObjects.Add(plain);
            late.LayerObjects.Add(marked);
            fresh.animation.Play("Late", true, true, false);
            Step(1);
            Assert.IsNotEmpty(marked.colors, "the new clip's shell was never tinted");
            Assert.AreEqual(TableColor(CharacterColor.Red), marked.colors[marked.colors.Count - 1]);
            CollectionAssert.Contains(fresh.colorParts, marked, "a later shift tints it too");
            CollectionAssert.DoesNotContain(fresh.colorParts, plain);
            CollectionAssert.IsEmpty(plain.colors.FindAll(c => c != Color.white), "an unmarked part keeps its look");
        }

        [Test]
        public void AColourOutsideTheTableIsLoggedAndKeepsTheTint()
        {
            LogCapture.Start();
            chroma.SetColor(CharacterColor.None);
            string log = LogCapture.Stop();
            StringAssert.Contains("no colour of the colour table", log);
            CollectionAssert.IsEmpty(part.colors);
            Assert.AreEqual(CharacterColor.Purple, chroma.color, "refused");
        }
    }
}
