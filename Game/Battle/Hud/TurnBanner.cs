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
            // Each showing holds the banner its whole time from that showing, as the engine's timed waits
            // count it (from the frame's time, due at the first later frame at or past it). A timer kept
            // here rather than a routine: the banner shows at every turn, and each routine started would
            // leave a new handle behind.
            hideTime = Time.time + showSeconds;
            shownFrame = Time.frameCount;
            showing = true;
        }

        bool showing;
        float hideTime;
        int shownFrame;

        void Update()
        {
            if (!showing || Time.frameCount <= shownFrame || Time.time < hideTime)
                return;
            showing = false;
            ObjectPool.DespawnStatic(gameObject, false);
        }

        // Put away or deactivated mid-showing: like a routine stopped with its object, the showing ends.
        void OnDisable() { showing = false; }
    }
}
