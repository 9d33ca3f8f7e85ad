using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class PauseStateTests
    {
        readonly List<bool> events = new List<bool>();
        PauseState state;

        void Record(bool paused) { events.Add(paused); }

        [SetUp]
        public void Listen()
        {
            state = PauseState.GetInstance();
            state.SetPauseAllowed(true);
            state.Resume();
            events.Clear();
            state.PauseChanged += Record;
        }

        [TearDown]
        public void StopListening()
        {
            state.PauseChanged -= Record;
            state.SetPauseAllowed(true);
            state.Resume();
        }

        [Test]
        public void TheSharedInstanceIsCreatedOnce() { Assert.AreSame(state, PauseState.GetInstance()); }

        [Test]
        public void WhileNotAllowedPauseChangesNothing()
        {
            state.SetPauseAllowed(false);
            state.Pause();
            Assert.IsFalse(state.IsPaused());
            Assert.AreEqual(1f, Time.timeScale);
            Assert.IsEmpty(events);
        }

        [Test]
        public void TogglingTwiceEndsRunningAtNormalSpeed()
        {
            state.TogglePause();
            Assert.AreEqual(0f, Time.timeScale);
            Assert.IsTrue(state.IsPaused());
            state.TogglePause();
            Assert.AreEqual(1f, Time.timeScale);
            Assert.IsFalse(state.IsPaused());
            CollectionAssert.AreEqual(new[] { true, false }, events);
        }

        [Test]
        public void ResumeCutsSlowMotionBackToNormal()
        {
            Time.timeScale = 0.5f;
            state.Pause();
            state.Resume();
            Assert.AreEqual(1f, Time.timeScale);
        }

        [Test]
        public void ForbiddingPauseWhilePausedStaysPaused()
        {
            state.Pause();
            state.SetPauseAllowed(false);
            Assert.IsFalse(state.IsPauseAllowed());
            state.Resume();
            Assert.IsTrue(state.IsPaused());
            Assert.AreEqual(0f, Time.timeScale);
        }
    }
}
