using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace World
{
    // Three quakes (quakeCount and one more), then the boss comes into view; its appear clip shakes the
    // camera on the listed frames and starts an open-ended roar at roarFrame.
    public class QuakeBossEvent : BossEntranceEvent
    {
        public const float kQuakeSeconds = 0.25f;
        public const float kBetweenQuakes = 1.25f;
        public const float kAfterLastQuake = 0.2083f; // five frames at 24 per second
        public const int kMilestone = 3;

        public int quakeCount = 2;
        public Vector3 quakeAmplitude = new Vector3(0f, 4f, 0f);
        public Vector3 rumbleAmplitude = new Vector3(0f, 3f, 0f);
        public Vector3 roarAmplitude = new Vector3(0f, 10f, 0f);
        public List<int> shakeFrames = new List<int> {25, 55, 85, 115};
        public int rumbleStartFrame = 151;
        public int rumbleEndFrame = 194;
        public int roarFrame = 200;
        public float roarDamping = 0.97f;
        public AudioClip appearSound;
        public AudioClip rumbleSound;
        public AudioClip bossMusic;

        public override IEnumerator Run()
        {
            Fade(2.0f);
            yield return new WaitForSeconds(1.0f);
            yield return new WaitForSeconds(BarsIn() + 0.5f);
            IEnumerator quakes = Quakes();
            while (quakes.MoveNext())
                yield return quakes.Current;
            CharacterAnimation clip = Appear(boss);
            if (clip)
                clip.FrameChanged += OnBossFrame;
            PlayClip(appearSound, 0f);
            yield return StartCoroutine(WaitForFrame(clip, rumbleStartFrame));
            PlayClip(rumbleSound, 0f);
            if (shaker)
                shaker.StartShake(rumbleAmplitude, false);
            yield return StartCoroutine(WaitForFrame(clip, rumbleEndFrame));
            if (shaker)
                shaker.StopShake();
            yield return StartCoroutine(WaitWhilePlaying(clip));
            if (clip)
                clip.FrameChanged -= OnBossFrame;
            yield return new WaitForSeconds(1.5f);
            BossMusic(bossMusic, 0f);
            yield return new WaitForSeconds(2.0f);
            BarsOut();
            yield return StartCoroutine(Battle(null, true));
            Return();
        }

        public IEnumerator Quakes()
        {
            for (int i = 0; i < quakeCount; i++)
            {
                Quake();
                yield return new WaitForSeconds(kBetweenQuakes);
            }
            Quake();
            yield return new WaitForSeconds(kAfterLastQuake);
        }

        void Quake()
        {
            if (shaker)
                shaker.Shake(kQuakeSeconds, quakeAmplitude, true, 1.0f);
        }

        public void OnBossFrame(int frame)
        {
            if (!shaker)
                return;
            if (shakeFrames.Contains(frame))
            {
                Quake();
            }
            else if (frame == roarFrame)
            {
                shaker.StartShake(roarAmplitude, false);
                shaker.damping = roarDamping;
            }
        }

        public override void Complete()
        {
            base.Complete();
            SetMilestone(kMilestone);
        }
    }
}
