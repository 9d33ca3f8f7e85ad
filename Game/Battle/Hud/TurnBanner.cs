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
            StartCoroutine((showRun ?? (showRun = new ShowRun(this))).Restart());
        }

        // The banner shows at every turn: one run serves every showing, started afresh each time. Play stops
        // the banner's routines before it starts the run again, so no record still holds it then.
        ShowRun showRun;

        // The show's steps: the wait of showSeconds, then the banner back to the pool.
        sealed class ShowRun : StepRun
        {
            readonly TurnBanner banner;

            internal ShowRun(TurnBanner banner) { this.banner = banner; }

            internal ShowRun Restart()
            {
                Rewind();
                return this;
            }

            public override bool MoveNext()
            {
                switch (step)
                {
                case 0:
                    step = 1;
                    current = SecondsWaits.For(banner.showSeconds);
                    return true;
                case 1:
                    step = 2;
                    current = null;
                    ObjectPool.DespawnStatic(banner.gameObject, false);
                    return false;
                default:
                    return false;
                }
            }
        }
    }
}
