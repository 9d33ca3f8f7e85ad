using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using WrapMode = SpriteToolkit.sp2dSpriteAnimationClip.WrapMode;

namespace NorvoTests
{
    // How a clip's frames follow one another under each wrap mode, and which events a step raises.
    [TestFixture]
    public class AnimatorPlaybackTests : AnimationFixture
    {
        [TestCase(WrapMode.PingPong, 4, 0, "0 1 2 3 2 1 0 1", TestName = "PingPongGoesBackAndForth")]
        [TestCase(WrapMode.PingPong, 1, 0, "0 0 0 0", TestName = "PingPongOfOneFrameStaysOnIt")]
        [TestCase(WrapMode.LoopSection, 5, 2, "0 1 2 3 4 2 3 4 2", TestName = "LoopSectionRepeatsFromItsStart")]
        [TestCase(WrapMode.LoopSection, 3, 7, "0 1 2 2 2", TestName = "ALoopStartPastTheEndHoldsTheLastFrame")]
        [TestCase(WrapMode.LoopSection, 3, -4, "0 1 2 0 1", TestName = "ANegativeLoopStartLoopsEverything")]
        [TestCase(WrapMode.Loop, 3, 0, "0 1 2 0 1", TestName = "LoopRepeatsAllFrames")]
        [TestCase(WrapMode.Once, 3, 0, "0 1 2 2 2", TestName = "OnceStaysOnTheLastFrame")]
        [TestCase(WrapMode.Single, 3, 0, "0 0 0", TestName = "SingleShowsTheFirstFrame")]
        public void FrameSequences(WrapMode mode, int count, int loopStart, string expected)
        {
            sp2dSpriteAnimationClip clip = Clip("walk", count, mode);
            clip.loopStart = loopStart;
            RecordingAnimator animator = MakeAnimator();
            animator.Play(clip);
            var seen = new List<string> { Shown(animator).ToString() };
            int steps = expected.Split(' ').Length - 1;
            for (int i = 0; i < steps; ++i)
            {
                animator.Advance(1f);
                seen.Add(Shown(animator).ToString());
            }
            Assert.AreEqual(expected, string.Join(" ", seen.ToArray()));
        }

        [Test]
        public void AStepThatHoldsTheFrameDoesNotSwitchTheSprite()
        {
            RecordingAnimator animator = MakeAnimator();
            animator.Play(Clip("walk", 3, WrapMode.Loop, 10f));
            animator.Advance(0.02f);
            animator.Advance(0.02f);
            animator.Advance(0.07f);
            CollectionAssert.AreEqual(new int[] { 0, 1 }, animator.shown);
        }

        // A step within the same whole frame maps the time again: onto the frame it shows after a
        // SetFrame, and onto the clip's frames as they are now.
        [Test]
        public void AStepWithinOneWholeFrameFollowsSetFrameAndNewClipFrames()
        {
            sp2dSpriteAnimationClip clip = Clip("walk", 4, WrapMode.Loop, 1f);
            RecordingAnimator animator = MakeAnimator();
            animator.Play(clip);
            animator.Advance(5.1f);
            Assert.AreEqual(1, Shown(animator));
            animator.SetFrame(3, false);
            animator.Advance(0.1f);
            Assert.AreEqual(1, Shown(animator), "the time's frame again after SetFrame");
            clip.frames = Clip("walk", 3, WrapMode.Loop).frames;
            animator.Advance(0.1f);
            Assert.AreEqual(2, Shown(animator), "5 of a clip now three frames long");
        }

        [Test]
        public void ALoopWrapRaisesTheRestOfTheCycleThenTheNewFrames()
        {
            RecordingAnimator animator = MakeAnimator();
            animator.PlayFromFrame(Clip("walk", 4, WrapMode.Loop, 1f, true), 2);
            CollectionAssert.AreEqual(new string[] { "event 2" }, happened);
            happened.Clear();
            animator.Advance(3f);
            Assert.AreEqual(1, Shown(animator));
            CollectionAssert.AreEqual(new string[] { "event 3", "event 0", "event 1" }, happened);
        }

        [Test]
        public void LoopSectionEventsSkipTheIntroductionOnceLooping()
        {
            sp2dSpriteAnimationClip clip = Clip("walk", 5, WrapMode.LoopSection, 1f, true);
            clip.loopStart = 2;
            RecordingAnimator animator = MakeAnimator();
            animator.PlayFromFrame(clip, 3);
            happened.Clear();
            animator.Advance(2f); // frame 3 to 4, then round to 2
            Assert.AreEqual(2, Shown(animator));
            CollectionAssert.AreEqual(new string[] { "event 4", "event 2" }, happened);
        }

        [Test]
        public void AOnceEndShowsTheLastFrameRaisesItsEventsThenCompletes()
        {
            sp2dSpriteAnimationClip clip = Clip("jump", 3, WrapMode.Once, 1f, true);
            RecordingAnimator animator = MakeAnimator();
            bool playingInHandler = true;
            int shownInHandler = -1;
            animator.Play(clip);
            animator.ClipCompleted = (a, c) => {
                playingInHandler = a.Playing;
                shownInHandler = Shown(a);
                happened.Add("completed " + c.name);
            };
            animator.Advance(10f);
            CollectionAssert.AreEqual(new string[] { "event 0", "event 1", "event 2", "completed jump" }, happened);
            Assert.IsFalse(playingInHandler);
            Assert.AreEqual(2, shownInHandler);
            Assert.AreEqual(-1, animator.PreviousFrame);
            Assert.AreEqual(3, animator.CurrentFrame, "past the end the frame count, not the last index");
        }

        [Test]
        public void AOnceClipStartedPastItsEndStopsWithoutCompleting()
        {
            RecordingAnimator animator = MakeAnimator();
            animator.PlayFrom(Clip("jump", 3, WrapMode.Once), 5f);
            Assert.AreEqual(2, Shown(animator));
            Assert.IsFalse(animator.Playing);
            Assert.IsEmpty(happened);
        }

        [Test]
        public void APingPongTurnThatLandsAboveThePreviousFrameRaisesNothing()
        {
            RecordingAnimator animator = MakeAnimator();
            animator.Play(Clip("bob", 4, WrapMode.PingPong, 1f, true));
            happened.Clear();
            animator.Advance(5f);
            Assert.AreEqual(1, Shown(animator));
            Assert.IsEmpty(happened);
            animator.Advance(1f);
            CollectionAssert.AreEqual(new string[] { "event 0" }, happened);
        }

        [Test]
        public void RandomFrameShowsOneFrameAndStops()
        {
            NorvoEngine.Random.seed = 7;
            RecordingAnimator animator = MakeAnimator();
            animator.Play(Clip("sparkle", 5, WrapMode.RandomFrame));
            int shown = Shown(animator);
            Assert.That(shown, Is.InRange(0, 4));
            Assert.IsFalse(animator.Playing);
            Assert.AreEqual(-1, animator.PreviousFrame);
            animator.Advance(3f);
            Assert.AreEqual(shown, Shown(animator));
        }

        [Test]
        public void RandomLoopStartsAnywhereThenLoops()
        {
            var starts = new HashSet<int>();
            for (int seed = 1; seed <= 20; ++seed)
            {
                NorvoEngine.Random.seed = seed;
                RecordingAnimator animator = MakeAnimator();
                animator.Play(Clip("flicker", 5, WrapMode.RandomLoop));
                int start = Shown(animator);
                starts.Add(start);
                Assert.IsTrue(animator.Playing);
                animator.Advance(1f);
                Assert.AreEqual((start + 1) % 5, Shown(animator));
            }
            Assert.Greater(starts.Count, 1, "the start frame is drawn");
        }

        [Test]
        public void TheStartFramesEventComesBeforeAnyStep()
        {
            RecordingAnimator animator = MakeAnimator();
            animator.Play(Clip("walk", 3, WrapMode.Loop, 1f, true));
            CollectionAssert.AreEqual(new string[] { "event 0" }, happened);
        }

        [Test]
        public void AHandlerThatClearsTheEventsStopsTheRest()
        {
            RecordingAnimator animator = MakeAnimator();
            animator.Play(Clip("walk", 5, WrapMode.Loop, 1f, true));
            happened.Clear();
            animator.FrameEventReached = (a, clip, frame) => {
                happened.Add("event " + frame);
                a.FrameEventReached = null;
            };
            animator.Advance(3f);
            CollectionAssert.AreEqual(new string[] { "event 1" }, happened);
        }

        [Test]
        public void AHandlerMayPlayTheNextClipFromCompletion()
        {
            sp2dSpriteAnimationClip idle = Clip("idle", 2, WrapMode.Loop);
            RecordingAnimator animator = MakeAnimator(Library(Clip("jump", 2, WrapMode.Once), idle));
            animator.Play("jump");
            animator.ClipCompleted = (a, c) => a.Play("idle");
            animator.Advance(5f);
            Assert.IsTrue(animator.IsPlaying(idle));
            animator.Advance(1f);
            Assert.AreEqual(1, Shown(animator));
        }
    }
}
