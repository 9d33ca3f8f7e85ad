using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    [TestFixture]
    public class SoundComponentTests : HudFixture
    {
        [Test]
        public void ALoneClickClipPlaysOnACompletedTapOnly()
        {
            GameObject button = Make("Button");
            button.SetActive(false);
            sp2dUIItem item = button.AddComponent<sp2dUIItem>();
            UIItemSound itemSound = button.AddComponent<UIItemSound>();
            itemSound.clickClip = NewClip("Click");
            button.SetActive(true);
            item.Press(new sp2dUITouch());
            item.CancelPress();
            Assert.AreEqual(0, PlayingCount(itemSound.clickClip), "a press that ends off the item clicks nothing");
            Frames.Run(4, kFrame);
            Tap(item);
            Assert.AreEqual(1, PlayingCount(itemSound.clickClip));
            button.SetActive(false);
            Frames.Run(4, kFrame);
            button.SetActive(true);
            button.SetActive(false);
            Tap(item);
            Assert.AreEqual(1, PlayingCount(itemSound.clickClip), "unsubscribed while disabled");
        }

        [Test]
        public void TheFadeFollowsGameTimeAndRemovesItselfAtTheEnd()
        {
            GameObject holder = Make("Fading");
            AudioSource source = holder.AddComponent<AudioSource>();
            source.clip = NewClip("Tune");
            source.Play();
            AudioFadeOutAndRemove fade = holder.AddComponent<AudioFadeOutAndRemove>();
            Frames.Run(1, kFrame);
            Wait(1f);
            Assert.AreEqual(0.5f, source.volume, 0.03f);
            Time.timeScale = 0f;
            Wait(1f);
            Assert.AreEqual(0.5f, source.volume, 0.03f, "paused time holds the fade");
            Time.timeScale = 1f;
            Wait(0.95f);
            Assert.IsTrue(fade);
            Wait(0.1f);
            Assert.IsFalse(fade, "removed at 2 s");
            Assert.IsTrue(holder);
            Assert.AreEqual(0f, source.volume);
        }

        // The two helpers play their own source, past the manager: the player's switch for the group must
        // still hold, from their first frame and whenever it is flipped.
        [TestCase(false)]
        [TestCase(true)]
        public void TheSourceOfAFadeOrALoopKeepsToTheEffectsSwitch(bool loop)
        {
            sound.SetGroupMute(SoundManager.EffectsGroup, true);
            GameObject holder = Make("Fire");
            AudioSource source = holder.AddComponent<AudioSource>();
            source.clip = NewClip("Crackle", 15f);
            source.Play();
            if (loop)
                holder.AddComponent<AudioLoopFromPoint>();
            else
                holder.AddComponent<AudioFadeOutAndRemove>().duration = 10f;
            Frames.Run(1, kFrame);
            Assert.IsTrue(source.mute, "sounds off before it starts");
            sound.SetGroupMute(SoundManager.EffectsGroup, false);
            Frames.Run(1, kFrame);
            Assert.IsFalse(source.mute, "sounds back on");
            sound.SetGroupMute(SoundManager.EffectsGroup, true);
            Frames.Run(1, kFrame);
            Assert.IsTrue(source.mute, "sounds off again");
            sound.SetGroupMute(SoundManager.MusicGroup, false);
            Frames.Run(1, kFrame);
            Assert.IsTrue(source.mute, "the music's switch is not the effects'");
        }

        [Test]
        public void ASourceThatStopsResumesAtTheLoopPointOnTheNextFrame()
        {
            GameObject holder = Make("Music");
            AudioSource source = holder.AddComponent<AudioSource>();
            source.clip = NewClip("Song", 15f);
            source.loop = true;
            source.Play();
            AudioLoopFromPoint loop = holder.AddComponent<AudioLoopFromPoint>();
            loop.loopPoint = 12.5f;
            Frames.Run(1, kFrame);
            Assert.IsFalse(source.loop, "never the engine's own loop");
            source.Stop();
            Frames.Run(1, kFrame);
            Assert.IsTrue(source.isPlaying);
            Assert.AreEqual(12.5f, source.time, 0.1f);
        }
    }
}
