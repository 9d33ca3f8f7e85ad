using System.Collections;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // The pooled banner of the side that opens a turn: its timeline plays (backwards when asked) from the
    // given time, and the banner goes back to the pool after showSeconds.
    public class TurnBanner : MonoBehaviour
    {
        public float showSeconds = 1.0f;
        public CompositeAnimation timeline; // taken from the banner's own object when unset
        bool backwards;
        float startTime;

        public bool IsBackwards() { return backwards; }
        public float GetStartTime() { return startTime; }

        public void Play(bool playBackwards, float fromTime)
        {
            backwards = playBackwards;
            startTime = fromTime;
            if (!timeline)
                timeline = GetComponent<CompositeAnimation>();
            if (timeline)
            {
                timeline.reverse = playBackwards;
                timeline.PlayFromTime(fromTime);
            }
            StopAllCoroutines();
            StartCoroutine(Show());
        }

        IEnumerator Show()
        {
            yield return SecondsWaits.For(showSeconds);
            ObjectPool.DespawnStatic(gameObject, false);
        }
    }
}
