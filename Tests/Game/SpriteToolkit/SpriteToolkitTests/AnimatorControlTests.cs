using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using WrapMode = SpriteToolkit.sp2dSpriteAnimationClip.WrapMode;

namespace NorvoTests
{
    // Play requests, pausing, setting a frame, rates, the library's lookups and the UI animator's clock.
    [TestFixture]
    public class AnimatorControlTests : AnimationFixture
    {
        [Test]
        public void PlayingThePlayingClipAgainOnlyChangesTheRate()
        {
            sp2dSpriteAnimationClip clip = Clip("walk", 4, WrapMode.Loop, 1f, true);
            RecordingAnimator animator = MakeAnimator();
            animator.Play(clip);
            animator.Advance(1.5f);
            happened.Clear();
            animator.Play(clip, 0, 4f);
            Assert.AreEqual(1, Shown(animator));
            Assert.IsEmpty(happened);
            Assert.AreEqual(4f, animator.ClipFps);
            animator.Advance(0.25f); // 1.5 + 1 frames
            Assert.AreEqual(2, Shown(animator));
        }

        [Test]
        public void PlayFromANonZeroTimeAlwaysRestarts()
        {
            sp2dSpriteAnimationClip clip = Clip("walk", 4, WrapMode.Loop, 2f, true);
            RecordingAnimator animator = MakeAnimator();
            animator.Play(clip);
            animator.Advance(1.0f);
            happened.Clear();
            animator.PlayFrom(clip, 0.5f);
            Assert.AreEqual(1, Shown(animator));
            CollectionAssert.AreEqual(new string[] { "event 1" }, happened);
            Assert.AreEqual(0.5f, animator.ClipTimeSeconds, 1e-5f);
        }

        [Test]
        public void AnUnknownNameLogsTwoErrorsAndCompletesThePreviousClip()
        {
            RecordingAnimator animator = MakeAnimator(Library(Clip("walk", 3, WrapMode.Loop)));
            animator.Play("walk");
            LogCapture.Start();
            animator.Play("fly");
            string log = LogCapture.Stop();
            Assert.AreEqual(1, Count(log, "no clip named 'fly' in the animator's library"), log);
            Assert.AreEqual(1, Count(log, "asked to play without a clip"), log);
            CollectionAssert.AreEqual(new string[] { "completed walk" }, happened);
            Assert.IsFalse(animator.Playing);
        }

        [Test]
        public void AnUnknownNameToPlayFromLogsOnceAndKeepsPlaying()
        {
            RecordingAnimator animator = MakeAnimator(Library(Clip("walk", 3, WrapMode.Loop)));
            animator.Play("walk");
            LogCapture.Start();
            animator.PlayFrom("fly", 1f);
            string log = LogCapture.Stop();
            Assert.AreEqual(1, Count(log, "no clip named 'fly' in the animator's library"), log);
            Assert.IsTrue(animator.IsPlaying("walk"));
            Assert.IsEmpty(happened);
        }

        [Test]
        public void AClipWithoutFramesIsRefusedLikeAMissingClip()
        {
            RecordingAnimator animator = MakeAnimator();
            var empty = new sp2dSpriteAnimationClip();
            LogCapture.Start();
            animator.Play(empty);
            animator.PlayFromFrame(empty, 2);
            animator.SetFrame(3);
            string log = LogCapture.Stop();
            Assert.AreEqual(2, Count(log, "has no frames; asked to play without a clip"), log);
            Assert.IsFalse(animator.Playing);
            CollectionAssert.AreEqual(new string[] { "completed none", "completed none" }, happened);
            Assert.IsEmpty(animator.shown);
        }

        [Test]
        public void AllPausedTimeIsNotCaughtUp()
        {
            RecordingAnimator animator = MakeAnimator();
            animator.Play(Clip("walk", 8, WrapMode.Loop));
            sp2dSpriteAnimator.AllPaused = true;
            animator.Advance(5f);
            Assert.AreEqual(0, Shown(animator));
            sp2dSpriteAnimator.AllPaused = false;
            animator.Advance(1f);
            Assert.AreEqual(1, Shown(animator));
        }

        [Test]
        public void AnAnimatorPausedTwiceResumesOnlyWhenBothAreCleared()
        {
            RecordingAnimator animator = MakeAnimator();
            animator.Play(Clip("walk", 8, WrapMode.Loop));
            animator.Pause();
            sp2dSpriteAnimator.AllPaused = true;
            sp2dSpriteAnimator.AllPaused = false;
            animator.Advance(1f);
            Assert.AreEqual(0, Shown(animator));
            Assert.IsTrue(animator.Playing, "paused, still playing");
            animator.Resume();
            animator.Advance(1f);
            Assert.AreEqual(1, Shown(animator));
        }

        [Test]
        public void PlayWhilePausedShowsTheStartFrameAndWaits()
        {
            RecordingAnimator animator = MakeAnimator();
            animator.Paused = true;
            animator.PlayFromFrame(Clip("walk", 4, WrapMode.Loop, 1f, true), 2);
            Assert.AreEqual(2, Shown(animator));
            CollectionAssert.AreEqual(new string[] { "event 2" }, happened);
            animator.Advance(1f);
            Assert.AreEqual(2, Shown(animator));
            animator.Paused = false;
            animator.Advance(1f);
            Assert.AreEqual(3, Shown(animator));
        }

        [TestCase(5, 1, "event 1", TestName = "SetFrameWrapsAroundTheClip")]
        [TestCase(-3, 0, "", TestName = "ANegativeSetFrameShowsFrameZeroWithoutItsEvent")]
        public void SetFrame(int frame, int expected, string events)
        {
            RecordingAnimator animator = MakeAnimator();
            animator.Play(Clip("walk", 4, WrapMode.Loop, 0f, true));
            animator.SetFrame(2, false);
            happened.Clear();
            animator.SetFrame(frame);
            Assert.AreEqual(expected, Shown(animator));
            Assert.AreEqual(events, string.Join(",", happened.ToArray()));
            Assert.AreEqual(0, animator.ClipTimeSeconds, "the time does not move");
        }

        [Test]
        public void StopAndResetFrameShowsFrameZeroWithoutRecordingIt()
        {
            RecordingAnimator animator = MakeAnimator();
            animator.Play(Clip("walk", 4, WrapMode.Loop, 1f, true));
            animator.Advance(2f);
            happened.Clear();
            animator.StopAndResetFrame();
            Assert.AreEqual(0, Shown(animator));
            Assert.IsFalse(animator.Playing);
            Assert.IsEmpty(happened);
            Assert.AreEqual(2, animator.PreviousFrame);
            animator.SetFrame(2, false);
            Assert.AreEqual(0, Shown(animator), "frame 2 counts as shown already");
        }

        [TestCase(0f, TestName = "AClipRateOfZeroHoldsTheStartFrame")]
        [TestCase(-5f, TestName = "ANegativeClipRateActsAsZero")]
        public void ClipsWithoutARate(float fps)
        {
            RecordingAnimator animator = MakeAnimator();
            sp2dSpriteAnimationClip clip = Clip("still", 4, WrapMode.Loop, fps);
            animator.Play(clip);
            animator.Advance(10f);
            Assert.AreEqual(0, Shown(animator));
            animator.PlayFromFrame(clip, 2);
            Assert.AreEqual(0, Shown(animator));
            Assert.AreEqual(0f, animator.ClipTimeSeconds);
        }

        [Test]
        public void ClipFpsAtOrBelowZeroRestoresTheClipsRateAndNeedsAClip()
        {
            RecordingAnimator animator = MakeAnimator();
            animator.ClipFps = 12f;
            Assert.AreEqual(-1f, animator.ClipFps, "ignored without a current clip");
            Assert.AreEqual(0f, animator.ClipTimeSeconds);
            animator.Play(Clip("walk", 4, WrapMode.Loop, 6f));
            animator.ClipFps = 20f;
            Assert.AreEqual(20f, animator.ClipFps);
            animator.ClipFps = 0f;
            Assert.AreEqual(6f, animator.ClipFps);
        }

        [Test]
        public void LibraryLookupsAndTheirMisses()
        {
            sp2dSpriteAnimationClip walk = Clip("walk", 2, WrapMode.Loop);
            sp2dSpriteAnimationClip nameless = Clip("", 2, WrapMode.Loop);
            sp2dSpriteAnimationClip noCollection = Clip("ghost", 2, WrapMode.Loop);
            noCollection.frames[0].collection = null;
            sp2dSpriteAnimationLibrary library = Library(nameless, noCollection, walk, Clip("walk", 1, WrapMode.Once));
            Assert.AreSame(walk, library.GetClipById(2));
            Assert.IsNull(library.GetClipById(0), "an empty clip");
            Assert.IsNull(library.GetClipById(4));
            Assert.IsNull(library.GetClipById(-1));
            Assert.AreEqual(2, library.GetClipIdByName("walk"), "the first of that name");
            Assert.AreEqual(-1, library.GetClipIdByName("Walk"));
            Assert.AreEqual(2, library.GetClipIdByClip(walk));
            Assert.AreEqual(-1, library.GetClipIdByClip(new sp2dSpriteAnimationClip(walk)));
            Assert.AreSame(walk, library.FirstValidClip);

            RecordingAnimator animator = MakeAnimator();
            Assert.IsNull(animator.GetClipById(2));
            Assert.AreEqual(-1, animator.GetClipIdByName("walk"));
            LogCapture.Start();
            Assert.IsNull(animator.FindClipOrLog("walk"));
            StringAssert.Contains("has no clip library", LogCapture.Stop());
        }

        [Test]
        public void CopyingAClipIsDeepAndASingleClipKeepsOneFrame()
        {
            sp2dSpriteAnimationClip source = Clip("blink", 3, WrapMode.Loop, 12f, true);
            source.frames[1] = null;
            source.loopStart = 1;
            var copy = new sp2dSpriteAnimationClip(source);
            Assert.AreEqual("blink", copy.name);
            Assert.AreEqual(12f, copy.fps);
            Assert.AreEqual(1, copy.loopStart);
            Assert.AreNotSame(source.frames[0], copy.frames[0]);
            Assert.IsTrue(copy.frames[0].hasEvent);
            Assert.IsNull(copy.frames[1]);

            source.wrapMode = WrapMode.Single;
            LogCapture.Start();
            copy.CopyFrom(source);
            StringAssert.Contains("'blink'", LogCapture.Stop());
            Assert.AreEqual(1, copy.frames.Length);
        }

        [Test]
        public void AttachToShowsTheClipsFirstFrame()
        {
            GameObject holder = Make("Attached");
            sp2dSprite sprite = sp2dSprite.AddComponent(holder, frameSprites, 6);
            sp2dSpriteAnimationClip clip = Clip("walk", 3, WrapMode.Loop);
            clip.frames[0].spriteId = 4;
            sp2dSpriteAnimator animator = sp2dSpriteAnimator.AttachTo(holder, Library(clip), 0);
            Assert.AreEqual(4, sprite.spriteId);
            Assert.IsFalse(animator.Playing);
            LogCapture.Start();
            Assert.IsNull(sp2dSpriteAnimator.AttachTo(holder, Library(clip), 3));
            StringAssert.Contains("no clip of id '3'", LogCapture.Stop());
        }

        // The UI animator steps its clip by the UI clock, so a menu animates while the game is paused.
        [Test]
        public void TheUIAnimatorPlaysOnWhileTheGameIsPaused()
        {
            sp2dSpriteAnimationClip clip = Clip("menu", 4, WrapMode.Loop, 10f);
            GameObject holder = Make("Menu sprite");
            holder.AddComponent<MeshFilter>();
            holder.AddComponent("MeshRenderer");
            sp2dSprite.AddComponent(holder, frameSprites, 7);
            var menu = holder.AddComponent<sp2dUISpriteAnimator>();
            RecordingAnimator game = MakeAnimator();
            menu.Play(clip);
            game.Play(clip);

            Time.timeScale = 0f;
            try
            {
                // Paused frames of 0.05 s of real time each.
                sp2dUIClock.Step(100f, 0f, 1f);
                sp2dUIClock.Step(100.05f, 0f, 0f);
                Assert.AreEqual(0.05f, sp2dUIClock.DeltaTime, 1e-4f);
                Frames.Run(5, 0.05f);
                Assert.AreEqual(2, Shown(menu), "0.25 s at 10 frames a second");
                Assert.AreEqual(0, Shown(game), "the game's animator waits for game time");
            }
            finally
            {
                Time.timeScale = 1f;
            }
        }
    }
}
