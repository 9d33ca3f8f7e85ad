using System.Collections;
using NorvoEngine;

namespace Battle
{
    // The defence window of a speed-based flight. Such a tween learns its duration only once it runs, so
    // the sequence gives the flight time it computed from the distance and the speed.
    public partial class BattleAction
    {
        const float kSpeedClockSlack = 1e-4f; // seconds, far below any frame

        // As ArrivalWindow, with flightSeconds in place of the tween's own duration.
        protected IEnumerator SpeedArrivalWindow(LerpworkTween tween, float flightSeconds, BattleCharacter target,
                                                 TapStar star)
        {
            float start = flightSeconds - TapWindowLength;
            while (!tween.isComplete && tween.elapsed < start)
                yield return null;
            float length = tween.isComplete ? 0f : flightSeconds - tween.elapsed;
            OpenTapWindow(length, true);
            if (windowOpen && star)
                star.Show(target, length, this, TapStarType.Block);
            while (!tween.isComplete)
            {
                yield return null;
                if (windowOpen && !tween.isComplete)
                    windowRemaining = Mathf.Max(windowRemaining, flightSeconds - tween.elapsed + kSpeedClockSlack);
            }
            ExpireTapWindow();
        }
    }
}
