using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // A finger lifted anywhere on the window, as the shell's loop delivers it.
    static class Window
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Tap();
    }

    public class PauseRecorder : MonoBehaviour
    {
        public readonly List<bool> pauses = new List<bool>();

        void OnApplicationPause(bool paused)
        {
            pauses.Add(paused);
        }
    }

    [TestFixture]
    public class FullScreenMovieTests : SceneFixture
    {
        PauseRecorder recorder;

        [SetUp]
        public void MakeRecorder()
        {
            recorder = Make("PauseRecorder").AddComponent<PauseRecorder>();
        }

        // A clip of the project's own format in the streaming assets: `frames` black frames of 2 x 2
        // pixels at `fps`.
        static string WriteClip(string name, int frames, int fps)
        {
            Directory.CreateDirectory(Application.streamingAssetsPath);
            string path = Path.Combine(Application.streamingAssetsPath, name);
            using (BinaryWriter writer = new BinaryWriter(File.Create(path)))
            {
                writer.Write(new byte[] { (byte)'N', (byte)'V', (byte)'C', (byte)'L', (byte)'I', (byte)'P', (byte)'0', (byte)'1' });
                writer.Write(2u);
                writer.Write(2u);
                writer.Write((uint)frames);
                writer.Write((uint)fps);
                writer.Write(new byte[frames * 2 * 2 * 4]);
            }
            return name;
        }

        [Test]
        public void MoviePausesTheEngineUntilItEnds()
        {
            string clip = WriteClip("half-second.nvclip", 5, 10);
            Assert.IsTrue(Handheld.PlayFullScreenMovie(clip, Color.black, FullScreenMovieControlMode.Hidden,
                                                       FullScreenMovieScalingMode.AspectFill));
            Frames.Run(2, 0.1f);
            CollectionAssert.AreEqual(new[] { true }, recorder.pauses, "paused while the movie plays");

            Assert.IsTrue(Handheld.PlayFullScreenMovie(clip), "a second request while one plays is ignored");
            Frames.Run(1, 0.1f);
            CollectionAssert.AreEqual(new[] { true }, recorder.pauses);

            Frames.Run(6, 0.1f);
            CollectionAssert.AreEqual(new[] { true, false }, recorder.pauses, "resumed once at the end");
        }

        [Test]
        public void TouchCancelsAMovieOfTheCancelMode()
        {
            string clip = WriteClip("long.nvclip", 100, 1);
            iPhoneUtils.PlayMovie(clip, Color.white, iPhoneMovieControlMode.CancelOnTouch);
            Frames.Run(3, 0.1f);
            Window.Tap();
            Frames.Run(1, 0.1f);
            CollectionAssert.AreEqual(new[] { true, false }, recorder.pauses);
        }

        [Test]
        public void TouchDoesNotCancelAMovieWithoutControls()
        {
            string clip = WriteClip("long-hidden.nvclip", 100, 1);
            Handheld.PlayFullScreenMovie(clip, Color.black, FullScreenMovieControlMode.Hidden);
            Frames.Run(2, 0.1f);
            Window.Tap();
            Frames.Run(2, 0.1f);
            CollectionAssert.AreEqual(new[] { true }, recorder.pauses);
            // Played to its end, it resumes the engine.
            Frames.Run(100, 1.0f);
            CollectionAssert.AreEqual(new[] { true, false }, recorder.pauses);
        }

        // A movie that cannot be shown (no player for a malformed address) or cannot be played (no such
        // file; no network for a stream) must not leave the engine paused.
        [TestCase("://no-scheme")]
        [TestCase("missing.nvclip")]
        [TestCase("http://example.invalid/intro.mp4")]
        public void MovieThatCannotPlayResumesTheEngine(string path)
        {
            iPhoneUtils.PlayMovieURL(path, Color.black);
            Frames.Run(3, 0.1f);
            CollectionAssert.AreEqual(new[] { true, false }, recorder.pauses);
            // And the next movie can start.
            Handheld.PlayFullScreenMovie(WriteClip("after.nvclip", 1, 10));
            Frames.Run(3, 0.1f);
            CollectionAssert.AreEqual(new[] { true, false, true, false }, recorder.pauses);
        }
    }
}
