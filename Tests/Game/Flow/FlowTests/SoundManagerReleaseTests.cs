using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    public class SoundManagerReleaseTests : SoundManagerFixture
    {
        [Test]
        public void ALoopingSourceIsNeverReleasedAndKeepsTheRoutineRunning()
        {
            AudioSource loop = manager.PlayClip(AudioClip.Create("Short loop", 4410, 1, 44100, false, false), 1f, true, 0f,
                                                128, null);
            Wait(10 * manager.releaseInterval);
            Assert.IsTrue(loop.isPlaying);
            Assert.IsTrue(loop.gameObject.activeSelf);
            Assert.Contains(loop, manager.activeSources);
            Assert.IsNotNull(manager.releaseRoutine);
            Object.DestroyImmediate(loop.clip);
        }

        [Test]
        public void ASoundThatHasEndedIsFreeAtTheNextPassWithinOneInterval()
        {
            AudioSource effect = PlayEffect(beep);
            Wait(0.1f);
            effect.Stop();
            Wait(0.3f);
            Assert.IsTrue(effect.gameObject.activeSelf, "in use until the pass half a second after the start");
            Wait(0.1f);
            Assert.IsFalse(effect.gameObject.activeSelf);
            Assert.Contains(effect, manager.freeSources);
        }

        [Test]
        public void ANewRoutineRunsItsFirstPassAtOnce()
        {
            AudioSource effect = PlayEffect(beep);
            effect.Stop();
            Assert.IsTrue(effect.gameObject.activeSelf, "the running routine waits for its next pass");
            manager.StartCoroutine(manager.CreateReleaseRoutine());
            Assert.IsFalse(effect.gameObject.activeSelf, "released without a frame");
        }
    }
}
