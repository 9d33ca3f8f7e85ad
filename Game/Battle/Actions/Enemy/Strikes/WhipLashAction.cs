using System.Collections;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // The tongue enemy's whip: the grab of ShedThrowAction with three changes. A faded (guarded) user only
    // fades back in and lashes nothing this turn. Its sound comes attackSoundDelay seconds after the whip
    // starts to reach out. And the defence window is kept by a countdown from the start of the lash: it
    // opens TapWindowLength before the blow, shortened by however far the frame in which the countdown
    // ran out overshot it.
    public class WhipLashAction : ShedThrowAction
    {
        public float attackSoundDelay; // seconds from the start of the reach

        protected override bool EndsOnFadeIn() { return true; }
        protected override bool SwingAtReach() { return true; }
        protected override float SwingDelay() { return attackSoundDelay; }

        protected override IEnumerator BlowWindow(CompositeAnimation steal, float blowTime)
        {
            return WindowCountdown(blowTime - TapWindowLength);
        }

        // Scaled seconds: after one frame, each frame takes its time off delay until none is left.
        public IEnumerator WindowCountdown(float delay)
        {
            yield return null;
            delay -= Time.deltaTime;
            while (delay > 0f)
            {
                yield return null;
                delay -= Time.deltaTime;
            }
            float length = TapWindowLength + delay;
            OpenTapWindow(length, true);
            if (windowOpen && tapStar)
                tapStar.Show(target, length, this, TapStarType.Block);
        }
    }
}
