using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // The double strike with one impact sound for both blows and a sound of each blow's own, played by a
    // frame handler at frame 1 of the first blow clip and frame 4 of the second; lighter shakes.
    public class JumpDoubleStrikeAction : DoubleStrikeAction
    {
        const int kFirstSoundFrame = 1;
        const int kSecondSoundFrame = 4;

        public AudioClip firstSound;
        public AudioClip impactClip;
        public AudioClip secondSound;
        protected AudioClip frameSound; // the current blow's sound, until played
        protected int soundFrame;

        public JumpDoubleStrikeAction()
        {
            firstHitFrame = 15;
            secondHitFrame = 17;
            firstShake = new Vector3(1f, 1f, 0f);
            secondShake = new Vector3(2f, 2f, 0f);
        }

        protected override AudioClip BlowSound(int blow) { return impactClip; }

        protected override void BlowStarted(int blow, CompositeAnimation clip)
        {
            frameSound = blow == 0 ? firstSound : secondSound;
            soundFrame = blow == 0 ? kFirstSoundFrame : kSecondSoundFrame;
            clip.FrameChanged += OnSoundFrame;
        }

        protected override void BlowEnded(int blow, CompositeAnimation clip) { clip.FrameChanged -= OnSoundFrame; }

        // A long frame may step over the sound's frame: it plays once, on the first frame at or past it.
        void OnSoundFrame(int frame)
        {
            if (frame < soundFrame || !frameSound)
                return;
            PlaySound(frameSound);
            frameSound = null;
        }

        public int GetSoundFrame() { return soundFrame; }
    }
}
