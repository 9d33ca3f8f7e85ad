using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;
using T = NorvoTests.TimelineText;

namespace NorvoTests
{
    [TestFixture]
    public class PlaybackTests : TimelineFixture
    {
        readonly List<string> events = new List<string>();

        RecordingAnimation Animation(int frameCount = 6, bool loop = true)
        {
            var animation = MakeAnimation<RecordingAnimation>(T.Document(0.04f, frameCount, T.Footage(1, "A", T.Moving(frameCount))));
            animation.loop = loop;
            animation.FrameChanged += frame => events.Add("frame " + frame);
            animation.Finished += finished => events.Add("finished");
            return animation;
        }

        // Started, then moved to the frame by the clock, so the previous frame is that frame too.
        RecordingAnimation PlayingAt(int frame, bool loop = true)
        {
            RecordingAnimation animation = Animation(6, loop);
            animation.PlayFromFrame(frame);
            events.Clear();
            Calls(animation).Clear();
            return animation;
        }

        [SetUp]
        public void ClearEvents() { events.Clear(); }

        [Test]
        public void WakingBuildsOneLayerPerRecordAndShowsFrameZero()
        {
            RecordingAnimation animation = Animation();
            StringAssert.StartsWith("Timeline ", animation.gameObject.name);
            Assert.AreEqual(1, animation.LayerObjects.Count);
            Assert.AreEqual(6, animation.FrameCount);
            Assert.AreEqual(0.24f, animation.Duration, 1e-6f);
            Assert.AreEqual(256f, animation.Width);
            Assert.AreSame(animation.LayerContainer.transform, animation.LayerObjects[0].transform.parent);
            CollectionAssert.Contains(Calls(animation), "full 0");
            Assert.IsFalse(animation.IsPlaying);
        }

        [Test]
        public void SkippedFramesAreReportedOnceEachWithOneFullApply()
        {
            RecordingAnimation animation = PlayingAt(0);
            Frames.Run(1, 0.09f);
            Assert.AreEqual(2, animation.currentFrame);
            events.Clear();
            Calls(animation).Clear();
            Frames.Run(1, 0.13f);
            CollectionAssert.AreEqual(new[] { "frame 3", "frame 4", "frame 5" }, events);
            CollectionAssert.AreEqual(new[] { "full 5" }, Calls(animation));
        }

        [Test]
        public void ASingleStepAppliesChangesOnlyAndAnUnchangedFrameCallsNothing()
        {
            RecordingAnimation animation = PlayingAt(0);
            Frames.Run(1, 0.05f);
            CollectionAssert.AreEqual(new[] { "changes 1" }, Calls(animation));
            Calls(animation).Clear();
            Frames.Run(1, 0.01f);
            Assert.IsEmpty(Calls(animation), "the frame number did not change");
            CollectionAssert.AreEqual(new[] { "frame 1" }, events);
            animation.incrementalUpdate = false;
            Frames.Run(1, 0.04f);
            CollectionAssert.AreEqual(new[] { "full 2" }, Calls(animation));
        }

        [Test]
        public void ALoopingPlayWrapsToFrameZeroOnce()
        {
            RecordingAnimation animation = PlayingAt(0);
            Frames.Run(1, 0.21f);
            Assert.AreEqual(5, animation.currentFrame, "time " + animation.time);
            events.Clear();
            Calls(animation).Clear();
            Frames.Run(1, 0.04f);
            CollectionAssert.AreEqual(new[] { "frame 0" }, events);
            CollectionAssert.AreEqual(new[] { "full 0" }, Calls(animation));
            Assert.IsTrue(animation.IsPlaying);
        }

        [Test]
        public void ANonLoopingPlayEndsOnTheLastFrameThenFinishes()
        {
            RecordingAnimation animation = PlayingAt(4, false);
            Frames.Run(1, 0.1f);
            CollectionAssert.AreEqual(new[] { "frame 5", "finished" }, events);
            Assert.AreEqual(5, animation.currentFrame);
            Assert.AreEqual(0.24f, animation.time, 1e-6f);
            Assert.IsFalse(animation.IsPlaying);
            events.Clear();
            animation.Play();
            Frames.Run(1, 0.01f);
            CollectionAssert.AreEqual(new[] { "frame 5", "frame 5", "finished" }, events, "ends again at once");
        }

        [Test]
        public void AReversePlayCountsDownAndWrapsToTheLastFrame()
        {
            RecordingAnimation animation = PlayingAt(2);
            animation.reverse = true;
            Frames.Run(1, 0.1f);
            CollectionAssert.AreEqual(new[] { "frame 1", "frame 0", "frame 5" }, events);
            Assert.AreEqual(5, animation.currentFrame);
            Assert.Less(animation.time, animation.Duration);
        }

        [Test]
        public void AReverseLoopLandingOnTheEndShowsTheLastFrame()
        {
            RecordingAnimation animation = PlayingAt(0);
            animation.reverse = true;
            Frames.Run(1, 0.24f); // time 0 - 0.24: the remainder is -0, duration + remainder the end itself
            Assert.AreEqual(5, animation.currentFrame);
            CollectionAssert.AreEqual(new[] { "full 5" }, Calls(animation));
        }

        [Test]
        public void ANonLoopingReversePlayEndsOnFrameZero()
        {
            RecordingAnimation animation = PlayingAt(1, false);
            animation.reverse = true;
            Frames.Run(1, 0.1f);
            CollectionAssert.AreEqual(new[] { "frame 0", "finished" }, events);
            Assert.AreEqual(0f, animation.time);
        }

        [Test]
        public void StopRewindsOnlyARunningPlay()
        {
            RecordingAnimation animation = Animation();
            animation.GotoFrame(3);
            animation.Stop(true);
            Assert.AreEqual(3, animation.currentFrame, "not playing: no rewind");
            animation.Play();
            animation.Stop(true);
            Assert.AreEqual(0, animation.currentFrame);
            Assert.IsFalse(animation.IsPlaying);
        }

        [Test]
        public void AJumpDoesNotReplayTheFramesBeforeIt()
        {
            RecordingAnimation animation = PlayingAt(0);
            animation.PlayFromFrame(4);
            events.Clear();
            Frames.Run(1, 0.05f);
            CollectionAssert.AreEqual(new[] { "frame 5" }, events);
        }

        [TestCase(0.1f, 2, TestName = "GotoTimeTakesTheFrameOfTheTime")]
        [TestCase(0.25f, 0, TestName = "GotoTimeWrapsPastTheEnd")]
        [TestCase(-0.05f, 4, TestName = "GotoTimeCountsNegativeTimesFromTheEnd")]
        public void GotoTime(float seconds, int frame)
        {
            RecordingAnimation animation = Animation();
            animation.Play();
            animation.GotoTime(seconds);
            Assert.AreEqual(frame, animation.currentFrame);
            Assert.IsFalse(animation.IsPlaying);
            Assert.That(animation.time, Is.InRange(0f, animation.Duration));
        }

        [Test]
        public void PlayFromTimeStartsAtTheFrameOfTheTime()
        {
            RecordingAnimation animation = Animation();
            animation.PlayFromTime(0.13f);
            Assert.IsTrue(animation.IsPlaying);
            Assert.AreEqual(3, animation.currentFrame);
            CollectionAssert.AreEqual(new[] { "frame 3" }, events);
        }

        [Test]
        public void NothingBuiltMeansNothingPlays()
        {
            GameObject holder = Make("Empty");
            holder.SetActive(false);
            var animation = holder.AddComponent<RecordingAnimation>();
            LogCapture.Start();
            holder.SetActive(true);
            StringAssert.Contains("no timeline to build", LogCapture.Stop());
            animation.Play();
            Assert.IsFalse(animation.IsPlaying);
        }

        [Test]
        public void ADamagedTimelineLogsAndKeepsWhatWasThere()
        {
            GameObject holder = Make("Damaged");
            Make("Kept", holder.transform);
            holder.SetActive(false);
            var animation = holder.AddComponent<RecordingAnimation>();
            animation.timelineAsset = LoadText(T.Document(0.04f, 6, T.Footage(1, "A", T.Moving(6), blend: "Glow")));
            LogCapture.Start();
            holder.SetActive(true);
            StringAssert.Contains("cannot be read", LogCapture.Stop());
            Assert.AreEqual(1, holder.transform.childCount);
            Assert.AreEqual("Kept", holder.transform.GetChild(0).name);
            Assert.AreEqual(0, animation.FrameCount);
        }

        [Test]
        public void TheContainerSitsAtThePivot()
        {
            GameObject holder = Make("Pivoted");
            holder.SetActive(false);
            var animation = holder.AddComponent<RecordingAnimation>();
            animation.timelineAsset = LoadText(T.Document(0.04f, 2, T.Footage(1, "A", T.Moving(2))));
            animation.pivotX = 0.5f;
            animation.pivotY = 0.25f;
            holder.SetActive(true);
            AreNear(new Vector3(-128, 32, 0), animation.LayerContainer.transform.localPosition, "container");
        }

        [Test]
        public void ChildLayersHangUnderTheirParentsPivot()
        {
            var animation = MakeAnimation<RecordingAnimation>(
                T.Document(0.04f, 2, T.Footage(2, "Child", T.Moving(2), "1") + T.Footage(1, "Parent", T.Moving(2))));
            TimelineLayer child = animation.GetLayerObjectByIndex(2);
            TimelineLayer parent = animation.GetLayerObjectByIndex(1);
            Assert.AreSame(parent.pivot.transform, child.transform.parent);
            Assert.AreSame(animation.LayerObjects[0], child, "document order");
            LogCapture.Start();
            Assert.IsNull(animation.GetLayerObjectByIndex(9));
            StringAssert.Contains("no layer with index 9", LogCapture.Stop());
        }
    }
}
