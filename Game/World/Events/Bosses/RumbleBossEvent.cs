using System.Collections;
using NorvoEngine;
using TimelineAnimation;

namespace World
{
    // The boss comes into view where it stands while a rumble grows, then one heavy jolt.
    public class RumbleBossEvent : BossEntranceEvent
    {
        public const int kJoltFrame = 55;
        public const int kGrowFrames = 54; // the rumble grows over this many frames of the appear clip
        public const int kMilestone = 4;

        public AudioClip appearSound;
        public AudioClip bossMusic;
        public float appearSoundDelay = 2.0f;

        public override IEnumerator Run()
        {
            Fade(2.0f);
            yield return new WaitForSeconds(1.0f);
            yield return new WaitForSeconds(BarsIn() + 0.5f);
            CharacterAnimation clip = Appear(boss);
            if (shaker)
            {
                shaker.StartShake(new Vector3(0.1f, 0.1f, 0f), false);
                Lerpwork.To(shaker, kGrowFrames * FrameSeconds(clip),
                            new LerpworkParams().Prop("positionAmplitude", new Vector3(2f, 2f, 0f)).Ease(EaseKind.Linear));
            }
            PlayClip(appearSound, appearSoundDelay);
            yield return StartCoroutine(WaitForFrame(clip, kJoltFrame));
            if (shaker)
            {
                shaker.StartShake(new Vector3(3f, 30f, 0f), true);
                shaker.damping = 0.96f;
            }
            yield return StartCoroutine(WaitWhilePlaying(clip));
            BossMusic(bossMusic, 0.75f);
            yield return new WaitForSeconds(1.0f);
            BarsOut();
            yield return StartCoroutine(Battle(null, true));
            Return();
        }

        public override void Complete()
        {
            base.Complete();
            SetMilestone(kMilestone);
        }
    }
}
