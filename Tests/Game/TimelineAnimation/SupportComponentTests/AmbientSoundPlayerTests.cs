using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    [TestFixture]
    public class AmbientSoundPlayerTests : SceneFixture
    {
        const float kFrame = 0.05f;
        // Base volume 0.5 times the second level.
        const float kVolume = 0.4f;
        readonly List<AudioClip> made = new List<AudioClip>();

        [SetUp]
        public void MakeLevels()
        {
            Time.timeScale = 1f;
            SoundVolumeSettings settings = Make(SoundVolumeSettings.kObjectName).AddComponent<SoundVolumeSettings>();
            settings.secondLevel = 0.8f;
        }

        [TearDown]
        public void DropClips()
        {
            foreach (AudioClip clip in made)
                if (clip)
                    Object.DestroyImmediate(clip);
            made.Clear();
        }

        AudioClip Clip(string name, float seconds)
        {
            AudioClip clip = AudioClip.Create(name, (int)(44100 * seconds), 1, 44100, false, false);
            made.Add(clip);
            return clip;
        }

        // Inactive until `Activate`, so settings are in place before its start-up.
        AmbientSoundPlayer MakePlayer(int clipCount, float clipSeconds)
        {
            GameObject holder = Make("Ambience");
            holder.SetActive(false);
            holder.AddComponent<AudioSource>();
            holder.AddComponent<AudioSource>();
            AmbientSoundPlayer player = holder.AddComponent<AmbientSoundPlayer>();
            for (int i = 0; i < clipCount; ++i)
                player.clips.Add(Clip("Clip " + i, clipSeconds));
            return player;
        }

        static void Activate(AmbientSoundPlayer player)
        {
            player.gameObject.SetActive(true);
            Frames.Run(1, kFrame);
        }

        static void Wait(float seconds) { Frames.Run(Mathf.RoundToInt(seconds / kFrame), kFrame); }

        // crossFade, overlap, delayMin, delayMax, fadeIn, fadeOut -> overlap, delayMin, delayMax,
        // fade-in on the first clip only, fadeOut.
        [TestCase(0f, 0f, 2f, 1f, 0f, 0f, 0f, 2f, 2f, false, 0f, "raised")]
        [TestCase(1f, 0.5f, 1f, 2f, 1f, 1f, 0f, 0f, 0f, true, 0f, "delays")]
        [TestCase(0f, 0.5f, 1f, 2f, 1f, 1f, 0.5f, 0f, 0f, true, 0f, "delays")]
        [TestCase(0f, 0f, 1f, 2f, 1f, 1f, 0f, 1f, 2f, false, 1f, null)]
        public void SettingsThatCannotWorkTogetherAreReducedWithAWarning(
            float crossFade, float overlap, float delayMin, float delayMax, float fadeIn, float fadeOut,
            float wantOverlap, float wantMin, float wantMax, bool wantFirstOnly, float wantFadeOut, string warning)
        {
            AmbientSoundPlayer player = MakePlayer(1, 5f);
            player.crossFade = crossFade;
            player.overlapFraction = overlap;
            player.delayMin = delayMin;
            player.delayMax = delayMax;
            player.fadeIn = fadeIn;
            player.fadeOut = fadeOut;
            LogCapture.Start();
            player.ValidateSettings();
            string log = LogCapture.Stop();
            Assert.AreEqual(wantOverlap, player.overlapFraction);
            Assert.AreEqual(wantMin, player.delayMin);
            Assert.AreEqual(wantMax, player.delayMax);
            Assert.AreEqual(wantFirstOnly, player.fadeInFirstOnly);
            Assert.AreEqual(wantFadeOut, player.fadeOut);
            if (warning != null)
                StringAssert.Contains(warning, log);
            else
                Assert.AreEqual("", log);
        }

        [Test]
        public void ATenSecondClipWithATwoSecondCrossFadeIsHeldFiveSecondsBeforeTheNextStarts()
        {
            AmbientSoundPlayer player = MakePlayer(2, 10f);
            player.crossFade = 2f;
            player.loop = true;
            Activate(player);
            Assert.IsTrue(player.sourceA.isPlaying);
            Assert.AreEqual(kVolume, player.sourceA.volume, 1e-5f, "the first clip starts at full volume");
            // Ended early, so the end wait gives way as soon as the hold is over.
            player.sourceA.Stop();
            Wait(4.8f);
            Assert.IsFalse(player.sourceB.isPlaying, "still held");
            Wait(0.3f);
            Assert.IsTrue(player.sourceB.isPlaying, "the cross-fade starts after the 5 s hold");
            Assert.AreSame(player.clips[1], player.sourceB.clip);
            Assert.Less(player.sourceB.volume, kVolume, "fading in");
        }

        [Test]
        public void PlayWithAnIndexStartsThereAndMinusOneGoesOn()
        {
            AmbientSoundPlayer player = MakePlayer(5, 10f);
            player.playOnStart = false;
            Activate(player);
            player.Play(3);
            Assert.AreSame(player.clips[3], player.sourceA.clip);
            player.Stop();
            player.Play(-1);
            Assert.AreSame(player.clips[4], player.sourceA.clip);
            player.Stop();
            player.Play(-1);
            Assert.AreSame(player.clips[0], player.sourceA.clip, "wraps to the first");
        }

        [Test]
        public void AStoppedCycleDoesNotComeBackWithTheNextPlay()
        {
            AmbientSoundPlayer player = MakePlayer(3, 2f);
            player.playOnStart = false;
            player.loop = true;
            Activate(player);
            player.Play(0);
            Wait(0.5f);
            player.Stop();
            player.Play(2);
            // Ended early: the first cycle, were it still waiting out its hold, would pick the next clip
            // at 1 s; the new one holds until 1.5 s.
            player.sourceA.Stop();
            Wait(0.7f);
            Assert.AreSame(player.clips[2], player.sourceA.clip, "only the new cycle picks clips");
            Assert.IsFalse(player.sourceA.isPlaying);
        }

        [Test]
        public void AvoidingRepeatsNeverPicksTheSameClipTwiceYetOneClipStillPlays()
        {
            AmbientSoundPlayer single = MakePlayer(1, 1f);
            single.playOnStart = false;
            single.randomOrder = single.avoidRepeat = true;
            Activate(single);
            Assert.AreEqual(0, single.NextClipIndex());
            Assert.AreEqual(0, single.NextClipIndex(), "one clip: one pick, no endless redraw");

            AmbientSoundPlayer two = MakePlayer(2, 1f);
            two.playOnStart = false;
            two.randomOrder = two.avoidRepeat = true;
            Activate(two);
            int previous = two.NextClipIndex();
            for (int i = 0; i < 20; ++i)
            {
                int next = two.NextClipIndex();
                Assert.AreNotEqual(previous, next);
                previous = next;
            }
        }

        [Test]
        public void StopDuringAFadeInLeavesFullVolumeAndDuringAFadeOutSilence()
        {
            AmbientSoundPlayer rising = MakePlayer(1, 10f);
            rising.fadeIn = 2f;
            Activate(rising);
            Wait(1f);
            Assert.AreEqual(kVolume / 2f, rising.sourceA.volume, 0.05f);
            rising.Stop();
            Frames.Run(1, kFrame);
            Assert.IsFalse(rising.sourceA.isPlaying);
            Assert.AreEqual(kVolume, rising.sourceA.volume, 1e-5f);

            AmbientSoundPlayer falling = MakePlayer(1, 3f);
            falling.fadeOut = 1f;
            Activate(falling);
            // Ended early, so the fade-out follows the 1 s hold at once.
            falling.sourceA.Stop();
            Wait(1.5f);
            Assert.AreEqual(kVolume / 2f, falling.sourceA.volume, 0.05f, "half way through the fade-out");
            falling.Stop();
            Frames.Run(1, kFrame);
            Assert.AreEqual(0f, falling.sourceA.volume, 1e-5f);
        }

        [Test]
        public void AnObjectWithOneSourceOrNoClipsStaysSilentWithAMessage()
        {
            GameObject lone = Make("Lone");
            lone.SetActive(false);
            lone.AddComponent<AudioSource>();
            lone.AddComponent<AmbientSoundPlayer>().clips.Add(Clip("Tune", 1f));
            LogCapture.Start();
            lone.SetActive(true);
            Frames.Run(1, kFrame);
            StringAssert.Contains("Lone needs two audio sources", LogCapture.Stop());
            Assert.IsFalse(lone.GetComponent<AudioSource>().isPlaying);

            AmbientSoundPlayer empty = MakePlayer(0, 1f);
            LogCapture.Start();
            Activate(empty);
            StringAssert.Contains("has no clips", LogCapture.Stop());
            Assert.IsFalse(empty.IsPlaying());
        }
    }
}
