using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;
using T = NorvoTests.TimelineText;

namespace NorvoTests
{
    [TestFixture]
    public class ControllerTests : TimelineFixture
    {
        readonly List<string> started = new List<string>();
        CompAnimationController controller;

        CompositeAnimation Clip(GameObject holder, string name)
        {
            var clip = MakeAnimation<RecordingAnimation>(T.Document(0.04f, 6, T.Footage(1, "A", T.Moving(6))), name,
                                                         holder.transform);
            clip.gameObject.name = name;
            return clip;
        }

        static CompClipEntry Entry(CompositeAnimation clip, string name, bool loop, bool isDefault = false)
        {
            return new CompClipEntry { animation = clip, name = name, wrapMode = loop ? 1 : 0, isDefault = isDefault };
        }

        CompAnimationController MakeController(params string[] names)
        {
            GameObject holder = Make("Controller");
            var entries = new List<CompClipEntry>();
            foreach (string name in names)
                entries.Add(Entry(Clip(holder, name), name, name == "idle", name == "idle"));
            holder.SetActive(false);
            controller = holder.AddComponent<CompAnimationController>();
            controller.clips.AddRange(entries);
            holder.SetActive(true);
            controller.ClipStarted += c => started.Add(c.CurrentClip.name);
            return controller;
        }

        [SetUp]
        public void ClearStarted() { started.Clear(); }

        CompositeAnimation Animation(string name) { return controller.GetClip(name).animation; }

        [Test]
        public void WakingMakesTheMarkedClipCurrent()
        {
            MakeController("attack", "idle");
            Assert.AreEqual("idle", controller.CurrentClip.name);
            Assert.AreSame(controller.CurrentClip, controller.DefaultClip);
            Assert.IsTrue(controller.HasClip("attack"));
        }

        [Test]
        public void ThePlayingClipIsNotRestarted()
        {
            MakeController("idle", "attack");
            controller.Play("idle", false, true, false);
            Frames.Run(1, 0.09f);
            controller.Play("idle", false, true, false);
            CollectionAssert.AreEqual(new[] { "idle" }, started);
            Assert.AreEqual(2, Animation("idle").currentFrame);
            controller.Play("idle", true, true, false);
            Assert.AreEqual(0, Animation("idle").currentFrame, "forced: restarted");
        }

        [Test]
        public void ANonInterruptibleClipServesTheQueueBeforeRepeating()
        {
            MakeController("idle", "attack", "hit");
            controller.Play("attack", false, false, false);
            controller.Play("hit", false, true, false);
            Assert.AreEqual("attack", controller.CurrentClip.name, "refused while the attack plays");
            controller.PlayQueued("hit", false, true);
            Assert.AreEqual("attack", controller.CurrentClip.name);
            Frames.Run(1, 0.2f);
            Frames.Run(1, 0.05f); // a short frame, so the new clip does not end in the frame it starts
            Assert.AreEqual("hit", controller.CurrentClip.name);
            Assert.IsFalse(Animation("attack").gameObject.activeSelf);
            Frames.Run(1, 0.3f);
            Assert.AreEqual("idle", controller.CurrentClip.name, "then the default clip, not the finished one");
            CollectionAssert.AreEqual(new[] { "attack", "hit", "idle" }, started);
            Assert.IsTrue(controller.interruptible);
        }

        [Test]
        public void WithoutRepeatAFinishedClipStaysOnItsEnd()
        {
            MakeController("idle", "attack");
            controller.SetRepeat(false);
            controller.Play("attack", false, true, false);
            Frames.Run(1, 0.3f);
            Assert.AreEqual("attack", controller.CurrentClip.name);
            Assert.AreEqual(5, Animation("attack").currentFrame);
            controller.PlayQueued("idle", false, true);
            Assert.AreEqual("idle", controller.CurrentClip.name, "the current clip is stopped: played at once");
        }

        [Test]
        public void StoppingTheCurrentClipDoesNotServeTheQueue()
        {
            MakeController("idle", "attack");
            controller.Play("attack", false, false, false);
            controller.PlayQueued("idle", false, true);
            controller.StopCurrent();
            Assert.AreEqual("attack", controller.CurrentClip.name);
            Assert.AreEqual(0, Animation("attack").currentFrame);
            Frames.Run(1, 0.3f);
            Assert.AreEqual("attack", controller.CurrentClip.name);
        }

        [TestCase(5, true, TestName = "PlayAtTheLastFrameIsAccepted")]
        [TestCase(6, false, TestName = "PlayAtTheFrameCountIsRejected")]
        [TestCase(-1, false, TestName = "PlayAtANegativeFrameIsRejected")]
        public void PlayAtFrameBounds(int frame, bool accepted)
        {
            MakeController("idle", "attack");
            LogCapture.Start();
            controller.PlayAtFrame("attack", frame, true);
            string log = LogCapture.Stop();
            Assert.AreEqual(accepted ? "attack" : "idle", controller.CurrentClip.name);
            if (accepted)
                Assert.AreEqual(frame, Animation("attack").currentFrame);
            else
                StringAssert.Contains(CompAnimationController.kFrameOutOfRangeError, log);
        }

        [Test]
        public void PlayAtTimeMovesWhicheverClipIsCurrent()
        {
            MakeController("idle", "attack");
            controller.PlayAtTime("attack", 0.13f, false);
            Assert.AreEqual(3, Animation("attack").currentFrame);
            controller.PlayAtTime("idle", 0.05f, true);
            Assert.AreEqual("attack", controller.CurrentClip.name, "refused while the attack plays");
            Assert.AreEqual(1, Animation("attack").currentFrame, "the attack was moved instead");
        }

        [Test]
        public void TheNewClipIsActiveBeforeTheOldOneGoes()
        {
            MakeController("idle", "attack");
            controller.Play("idle", false, true, false);
            bool bothActive = false;
            controller.ClipStarted += c => bothActive = Animation("idle").gameObject.activeSelf &&
                                                       Animation("attack").gameObject.activeSelf;
            controller.Play("attack", false, true, false);
            Assert.IsTrue(bothActive);
            Assert.IsFalse(Animation("idle").gameObject.activeSelf);
            Assert.IsFalse(Animation("idle").IsPlaying);
        }

        [Test]
        public void TwoClipNamesOnOneAnimationKeepItShownAndEndWithIt()
        {
            GameObject holder = Make("Controller");
            CompositeAnimation idle = Clip(holder, "idle"), bite = Clip(holder, "bite");
            holder.SetActive(false);
            controller = holder.AddComponent<CompAnimationController>();
            controller.clips.Add(Entry(idle, "idle", true, true));
            controller.clips.Add(Entry(bite, "attack", false));
            controller.clips.Add(Entry(bite, "attack2", false));
            holder.SetActive(true);
            controller.ClipStarted += c => started.Add(c.CurrentClip.name);

            controller.Play("attack", false, true, false);
            Frames.Run(1, 0.09f);
            controller.Play("attack2", false, true, false);
            Assert.AreEqual("attack2", controller.CurrentClip.name);
            Assert.IsTrue(bite.gameObject.activeSelf, "the second name's play is shown");
            Assert.IsTrue(bite.IsPlaying);
            Assert.AreEqual(0, bite.currentFrame, "from its start");
            Assert.IsFalse(idle.gameObject.activeSelf);

            Frames.Run(1, 0.3f);
            Assert.AreEqual("idle", controller.CurrentClip.name, "its end still returns to the default clip");
            Assert.IsFalse(bite.gameObject.activeSelf);
            CollectionAssert.AreEqual(new[] { "attack", "attack2", "idle" }, started);
        }

        [Test]
        public void UnknownClipsAreReportedAndChangeNothing()
        {
            MakeController("idle");
            GameObject extra = Make("late", controller.transform);
            extra.SetActive(false);
            var late = extra.AddComponent<RecordingAnimation>();
            Assert.IsTrue(controller.AddClip(late));
            Assert.IsFalse(controller.AddClip(late), "the same animation twice");
            LogCapture.Start();
            controller.Play("late", false, true, false);
            controller.PlayQueued("walk", false, true);
            string log = LogCapture.Stop();
            StringAssert.Contains("'late'" + CompAnimationController.kUnknownClipError, log);
            StringAssert.Contains("'walk'", log);
            Assert.IsEmpty(started);
        }

        [Test]
        public void ADuplicateClipNameIsReportedAndTheFirstKept()
        {
            GameObject holder = Make("Controller");
            CompositeAnimation first = Clip(holder, "one"), second = Clip(holder, "two");
            holder.SetActive(false);
            controller = holder.AddComponent<CompAnimationController>();
            controller.clips.Add(Entry(first, "walk", true));
            controller.clips.Add(Entry(second, "walk", true));
            LogCapture.Start();
            holder.SetActive(true);
            StringAssert.Contains("'walk'", LogCapture.Stop());
            Assert.AreSame(first, controller.GetClip("walk").animation);
            Assert.IsNotNull(controller.CurrentClip, "the table build finished");
        }

        [Test]
        public void ValidationDropsForeignClipsAndShowsOnlyTheDefault()
        {
            MakeController("idle", "attack");
            GameObject stranger = Make("Stranger");
            controller.clips.Add(Entry(stranger.AddComponent<RecordingAnimation>(), "stranger", false));
            controller.clips[0].isDefault = false;
            controller.clips[1].isDefault = false;
            controller.ValidateClips();
            Assert.AreEqual(2, controller.clips.Count);
            Assert.IsTrue(controller.clips[0].isDefault);
            Assert.IsTrue(Animation("idle").gameObject.activeSelf);
            Assert.IsFalse(Animation("attack").gameObject.activeSelf);
            Assert.IsFalse(Animation("attack").playOnStart);
        }
    }
}
